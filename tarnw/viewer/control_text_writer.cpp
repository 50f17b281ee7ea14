#include "control_text_writer.h"

ControlTextWriter::ControlTextWriter(TextEncoding encoding, const CodePage& codePage, ByteSink sink)
    : controlUnits_({TextForm::kUtf16Le, false}), encoder_(encoding, codePage), sink_(std::move(sink)) {}

void ControlTextWriter::Write(const char* data, size_t size) {
  units_.clear();
  controlUnits_.Decode(reinterpret_cast<const unsigned char*>(data), size, units_);
  Pass();
}

void ControlTextWriter::Finish() {
  units_.clear();
  controlUnits_.Finish(false, units_);
  Pass();
  bytes_.clear();
  encoder_.Finish(bytes_);
  if (!bytes_.empty()) sink_(bytes_.data(), bytes_.size());
}

void ControlTextWriter::Pass() {
  bytes_.clear();
  encoder_.Encode(units_.data(), units_.size(), bytes_);
  if (!bytes_.empty()) sink_(bytes_.data(), bytes_.size());
}
