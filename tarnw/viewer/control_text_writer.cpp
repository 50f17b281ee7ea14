/*
 * Turns the control's UTF-16 byte pieces into units, rewrites their line ends and hands the
 * encoded bytes to the sink. Pieces must come in order with Finish last, since a CR that ended a
 * piece waits in the object until the next call.
 */
#include "control_text_writer.h"

ControlTextWriter::ControlTextWriter(TextEncoding encoding, LineEndForm lineEnds, const CodePage& codePage,
                                     ByteSink sink)
    : controlUnits_({TextForm::kUtf16Le, false}),
      lineEnds_(lineEnds),
      encoder_(encoding, codePage),
      sink_(std::move(sink)) {}

void ControlTextWriter::Write(const char* data, size_t size) {
  units_.assign(heldCr_ ? 1 : 0, u'\r');
  controlUnits_.Decode(reinterpret_cast<const unsigned char*>(data), size, units_);
  // Without the hold, "A\r" followed by "\nB" would be written with two line ends instead of one.
  heldCr_ = !units_.empty() && units_.back() == u'\r';
  if (heldCr_) units_.pop_back();
  Pass();
}

void ControlTextWriter::Finish() {
  units_.assign(heldCr_ ? 1 : 0, u'\r');
  heldCr_ = false;
  controlUnits_.Finish(false, units_);
  Pass();
  bytes_.clear();
  encoder_.Finish(bytes_);
  if (!bytes_.empty()) sink_(bytes_.data(), bytes_.size());
}

void ControlTextWriter::Pass() {
  bytes_.clear();
  units_ = WithLineEnds(units_, lineEnds_);
  encoder_.Encode(units_.data(), units_.size(), bytes_);
  if (!bytes_.empty()) sink_(bytes_.data(), bytes_.size());
}
