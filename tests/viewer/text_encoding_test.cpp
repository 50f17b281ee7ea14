// Plain text encodings: how a file's is told, its bytes to UTF-16 and back, and the reads
// handed to the rich edit control.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control_text_reader.h"
#include "control_text_writer.h"
#include "encoding_choice.h"
#include "plain_rtf.h"
#include "stream_cut.h"
#include "text_decoder.h"
#include "text_encoder.h"
#include "text_encoding.h"

namespace {

using namespace std::string_literals;

const TextEncoding kCodePageText{TextForm::kCodePage, false};
const TextEncoding kUtf8{TextForm::kUtf8, false};
const TextEncoding kUtf8Marked{TextForm::kUtf8, true};
const TextEncoding kUtf16Le{TextForm::kUtf16Le, true};
const TextEncoding kUtf16Be{TextForm::kUtf16Be, true};
// Besides being a file form, this serves the writer tests as the control's own format: bare units,
// low byte first, with no mark ahead of them.
const TextEncoding kUtf16LeUnmarked{TextForm::kUtf16Le, false};

const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The array is indexed by the enumerator's value, so its order must follow TextForm, and a new
// form needs its text at the same position. Comparing these names instead of the structs makes a
// failed expectation readable.
std::string Name(TextEncoding e) {
  const char* forms[] = {"code page", "UTF-8", "UTF-16 LE", "UTF-16 BE"};
  return std::string(forms[static_cast<int>(e.form)]) + (e.mark ? " with mark" : "");
}

// Latin-1 as a stand-in for the system's code page: the first 256 characters, '?' for the rest.
class Latin1 : public CodePage {
 public:
  // lost is set when something has no Latin-1 byte but is not cleared otherwise, so the caller
  // must initialise it.
  std::string FromUnits(const char16_t* units, size_t count, bool* lost) const override {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
      if (units[i] < 0x100) {
        out += static_cast<char>(units[i]);
      } else {
        out += '?';
        // A whole surrogate pair is one character and gets one question mark, so its low half is
        // skipped here. A lone half gets a question mark of its own.
        if (IsHighSurrogate(units[i]) && i + 1 < count && IsLowSurrogate(units[i + 1])) ++i;
        *lost = true;
      }
    }
    return out;
  }
  std::u16string ToUnits(const char* bytes, size_t count) const override {
    std::u16string out;
    // The step through unsigned char matters where char is signed: byte E9 would otherwise be
    // extended to U+FFE9 instead of U+00E9.
    for (size_t i = 0; i < count; ++i) out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
    return out;
  }
};
const Latin1 kLatin1;

// A mark at the start settles the answer, whatever follows it. Without one, the bytes must be
// valid UTF-8 and hold at least one whole character beyond ASCII; plain ASCII stays with the code
// page. cutShort forgives only an unfinished sequence at the very end: "caf C3" still lacks a
// whole character and remains code page text.
TEST(TextEncoding, DetectedFromTheBytes) {
  struct Case {
    std::string bytes;
    TextEncoding expected;
    bool cutShort;
  } cases[] = {
      {"", kCodePageText, false},
      {"plain ASCII\r\nonly\n", kCodePageText, false},
      {"caf\xC3\xA9\r\n", kUtf8, false},
      {"\xCE\xB1\xCE\xB2\xCE\xB3", kUtf8, false},             // Greek
      {"smile \xF0\x9F\x98\x80", kUtf8, false},               // beyond the first 64K
      {"a\0\xC3\xA9\x1A"s, kUtf8, false},                     // NUL and Ctrl-Z are ASCII
      {"caf\xE9\r\n", kCodePageText, false},                  // a Latin-1 byte
      {"\xC3\xA9 and caf\xE9", kCodePageText, false},         // one bad byte spoils it
      {"\xC0\xAF \xC3\xA9", kCodePageText, false},             // overlong '/'
      {"\xE0\x80\xAF \xC3\xA9", kCodePageText, false},         // overlong in three bytes
      {"\xF0\x80\x80\xAF \xC3\xA9", kCodePageText, false},     // and in four
      {"\xED\xA0\x80", kCodePageText, false},                 // a surrogate
      {"\xF4\x90\x80\x80", kCodePageText, false},             // past U+10FFFF
      {"\xF8\x88\x80\x80\x80", kCodePageText, false},         // five bytes
      {"caf\xC3", kCodePageText, false},                      // cut at the file's end
      {"caf\xC3\xA9 caf\xC3", kUtf8, true},                   // cut by the size limit
      {"caf\xC3", kCodePageText, true},                       // no whole character beyond ASCII
      {"caf\xE9", kCodePageText, true},
      {"\xEF\xBB\xBF", kUtf8Marked, false},
      {"\xEF\xBB\xBFplain", kUtf8Marked, false},
      {"\xEF\xBB\xBF caf\xE9", kUtf8Marked, false},           // the mark decides
      {"\xEF\xBB", kCodePageText, false},                     // half a mark
      {"\xFF\xFE", kUtf16Le, false},
      {"\xFF\xFEh\0i\0"s, kUtf16Le, false},
      {"\xFE\xFF\0h\0i"s, kUtf16Be, false},
      {"h\0i\0"s, kCodePageText, false},                      // no mark: not guessed
      {"\xFE", kCodePageText, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(Name(DetectTextEncoding(Bytes(c.bytes), c.bytes.size(), c.cutShort)), Name(c.expected));
    // Fed in two pieces, split anywhere, the answer is the same.
    for (size_t split = 0; split <= c.bytes.size(); ++split) {
      // The splits run from 0 to the full size, so either feed may be empty, and some fall inside
      // a mark or a sequence. The detector must therefore carry its state from one Feed to the
      // next.
      EncodingDetector detector;
      detector.Feed(Bytes(c.bytes), split);
      detector.Feed(Bytes(c.bytes) + split, c.bytes.size() - split);
      EXPECT_EQ(Name(detector.Result(c.cutShort)), Name(c.expected)) << "split at " << split;
    }
  }
}

// The caller picks the form, and the bytes decide just the mark. The mark of the other byte order
// does not count, nor do the first two bytes of the three-byte UTF-8 mark.
TEST(TextEncoding, ReopenedAsAFormIsMarkedOnlyByItsOwnMark) {
  const std::string le = "\xFF\xFEh\0"s, be = "\xFE\xFF\0h"s, utf8 = "\xEF\xBB\xBFh", bare = "hi";
  EXPECT_TRUE(EncodingAsForm(TextForm::kUtf16Le, Bytes(le), le.size()).mark);
  EXPECT_FALSE(EncodingAsForm(TextForm::kUtf16Le, Bytes(be), be.size()).mark);
  EXPECT_TRUE(EncodingAsForm(TextForm::kUtf16Be, Bytes(be), be.size()).mark);
  EXPECT_TRUE(EncodingAsForm(TextForm::kUtf8, Bytes(utf8), utf8.size()).mark);
  EXPECT_FALSE(EncodingAsForm(TextForm::kUtf8, Bytes(bare), bare.size()).mark);
  EXPECT_FALSE(EncodingAsForm(TextForm::kCodePage, Bytes(utf8), utf8.size()).mark);
  EXPECT_FALSE(EncodingAsForm(TextForm::kUtf8, Bytes(utf8), 2).mark);
}

// replaced tells whether the decoder had to put U+FFFD for bytes that are no character. Rows where
// it is false are used by the encoder test too, so their units must encode back to exactly the
// same bytes.
struct DecodeCase {
  const char* name;
  TextEncoding encoding;
  std::string bytes;
  std::u16string units;
  bool replaced;
};

// The number of U+FFFD depends on how far a bad sequence was valid. E2 82 is a proper beginning
// and gives one for both bytes; E0 80 AF fails at its second byte, so each of the three gets its
// own. Just one leading mark is skipped: a later EF BB BF is the character U+FEFF, as is FF FE
// when the encoding says there is no mark.
const DecodeCase kDecodeCases[] = {
    {"UTF-8", kUtf8, "caf\xC3\xA9 \xCE\xB1\r\n", u"caf\u00E9 \u03B1\r\n", false},
    {"UTF-8 mark skipped", kUtf8Marked, "\xEF\xBB\xBFx\xEF\xBB\xBF", u"x\uFEFF", false},
    {"four bytes: a pair", kUtf8, "\xF0\x9F\x98\x80!", u"\U0001F600!", false},
    {"stray byte", kUtf8Marked, "\xEF\xBB\xBF" "a\xE9z", u"a\uFFFDz", true},
    {"cut sequence inside", kUtf8Marked, "\xEF\xBB\xBF\xE2\x82z", u"\uFFFDz", true},
    {"cut sequence at the end", kUtf8Marked, "\xEF\xBB\xBFz\xE2\x82", u"z\uFFFD", true},
    {"overlong: each byte", kUtf8Marked, "\xEF\xBB\xBF\xC0\xAF", u"\uFFFD\uFFFD", true},
    {"overlong of three", kUtf8Marked, "\xEF\xBB\xBF\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD", true},
    {"past U+10FFFF", kUtf8Marked, "\xEF\xBB\xBF\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", true},
    {"last of the planes", kUtf8, "\xF4\x8F\xBF\xBF", u"\U0010FFFF", false},
    {"surrogate: each byte", kUtf8Marked, "\xEF\xBB\xBF\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", true},
    {"UTF-16 LE", kUtf16Le, "\xFF\xFEh\0\xB1\x03\r\0\n\0"s, u"h\u03B1\r\n", false},
    {"UTF-16 BE", kUtf16Be, "\xFE\xFF\0h\x03\xB1"s, u"h\u03B1", false},
    {"UTF-16 pair", kUtf16Le, "\xFF\xFE\x3D\xD8\x00\xDE"s, u"\U0001F600", false},
    {"UTF-16 lone surrogate kept", kUtf16Le, "\xFF\xFE\x3D\xD8h\0"s, u"\xD83Dh", false},
    {"UTF-16 odd last byte", kUtf16Le, "\xFF\xFEh\0i"s, u"h\uFFFD", true},
    {"UTF-16 without mark", kUtf16LeUnmarked, "\xFF\xFEh\0"s, u"\uFEFFh", false},
    {"NUL and Ctrl-Z", kUtf16Le, "\xFF\xFE\0\0\x1A\0"s, u"\0\x1A"s, false},
};

std::u16string DecodeInPieces(const DecodeCase& c, size_t split, bool cutShort, bool* replaced) {
  TextDecoder decoder(c.encoding);
  std::u16string out;
  decoder.Decode(Bytes(c.bytes), split, out);
  decoder.Decode(Bytes(c.bytes) + split, c.bytes.size() - split, out);
  // Finish settles what is still held from an unfinished sequence, which may add U+FFFD, so
  // Replaced is asked only afterwards.
  decoder.Finish(cutShort, out);
  *replaced = decoder.Replaced();
  return out;
}

TEST(TextDecoder, UnitsOfEachEncodingWhereverThePiecesEnd) {
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.name);
    for (size_t split = 0; split <= c.bytes.size(); ++split) {
      bool replaced = false;
      EXPECT_EQ(DecodeInPieces(c, split, false, &replaced), c.units) << "split at " << split;
      EXPECT_EQ(replaced, c.replaced) << "split at " << split;
    }
  }
}

// With cutShort set, the missing rest is the limit's doing and not damage in the file. In the
// UTF-16 row the bytes after the mark are a, 0 and b: the first two make a unit and the single b
// is dropped.
TEST(TextDecoder, ASequenceCutByTheLimitIsDroppedNotReplaced) {
  for (const DecodeCase& c : {DecodeCase{"UTF-8", kUtf8, "ab\xE2\x82", u"ab", false},
                              DecodeCase{"UTF-16", kUtf16Le, "\xFF\xFE" "a\0b"s, u"a", false}}) {
    SCOPED_TRACE(c.name);
    bool replaced = true;
    EXPECT_EQ(DecodeInPieces(c, 1, true, &replaced), c.units);
    EXPECT_FALSE(replaced);
  }
}

// split counts units, so it can part a surrogate pair. The encoder has to hold the high half until
// the next call, and Finish releases one that never got its partner.
std::string EncodeInPieces(TextEncoding encoding, const std::u16string& units, size_t split, bool* lost) {
  TextEncoder encoder(encoding, kLatin1);
  std::string out;
  encoder.Encode(units.data(), split, out);
  encoder.Encode(units.data() + split, units.size() - split, out);
  encoder.Finish(out);
  *lost = encoder.Lost();
  return out;
}

TEST(TextEncoder, EveryFileThatDecodesWholeIsWrittenBackByteForByte) {
  for (const DecodeCase& c : kDecodeCases) {
    // Once bytes have become U+FFFD the originals are gone, so these rows cannot come back byte
    // for byte.
    if (c.replaced) continue;
    SCOPED_TRACE(c.name);
    for (size_t split = 0; split <= c.units.size(); ++split) {
      bool lost = true;
      EXPECT_EQ(EncodeInPieces(c.encoding, c.units, split, &lost), c.bytes) << "split at " << split;
      EXPECT_FALSE(lost);
    }
  }
}

TEST(TextEncoder, MarksSubstitutesAndTheCodePage) {
  struct Case {
    TextEncoding encoding;
    std::u16string units;
    std::string bytes;
    bool lost;
  } cases[] = {
      {kUtf8Marked, u"", "\xEF\xBB\xBF", false},  // an empty text keeps its mark
      {kUtf16Le, u"", "\xFF\xFE", false},
      {kUtf16Be, u"", "\xFE\xFF", false},
      {kUtf8, u"", "", false},
      {kUtf16Be, u"\U0001F600", "\xFE\xFF\xD8\x3D\xDE\x00"s, false},
      {kUtf8, u"\u20AC", "\xE2\x82\xAC", false},
      {kUtf8, u"a\xD83D" u"b", "a\xEF\xBF\xBD" "b", true},    // half a pair has no UTF-8
      {kUtf8, u"a\xDE00", "a\xEF\xBF\xBD", true},
      {kUtf8, u"a\xD83D", "a\xEF\xBF\xBD", true},         // left waiting at the end
      {kUtf16Le, u"\xD83D", "\xFF\xFE\x3D\xD8", false},   // UTF-16 holds it as it is
      {kCodePageText, u"caf\u00E9\r\n", "caf\xE9\r\n", false},
      {kCodePageText, u"\u03B1=\U0001F600", "?=?", true},
  };
  // U+1F600 is the pair D83D DE00. Split between the two, it must still give the four bytes D8 3D
  // DE 00 in UTF-16 BE, and a single question mark in the code page.
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.encoding) + " " + testing::PrintToString(c.bytes));
    for (size_t split = 0; split <= c.units.size(); ++split) {
      bool lost = !c.lost;
      EXPECT_EQ(EncodeInPieces(c.encoding, c.units, split, &lost), c.bytes) << "split at " << split;
      EXPECT_EQ(lost, c.lost);
    }
  }
}

// max is the most units one read may take, and more says that further units may follow those
// given. In "ab CR LF cd" a maximum of 3 would end on the CR, so the cut moves back to 2. The same
// goes for a CR or a high half at the end of the given units while more is true, because its
// partner may still come.
TEST(StreamCut, NeverBetweenCrAndLfNorInsideAPair) {
  struct Case {
    std::u16string units;
    size_t max;
    bool more;
    size_t expected;
  } cases[] = {
      {u"ab\r\ncd", 3, false, 2},     // CR held back for its LF
      {u"ab\r\ncd", 4, false, 4},
      {u"ab\r\ncd", 2, false, 2},
      {u"ab\rcd", 3, false, 3},       // a lone CR may end a read
      {u"ab\r", 3, true, 2},          // what follows the CR is not known yet
      {u"ab\r", 3, false, 3},         // the end of the text
      {u"ab\r", 5, false, 3},
      {u"a\U0001F600b", 2, false, 1},
      {u"a\U0001F600b", 3, false, 3},
      {u"a\xD83D" u"b", 2, false, 2},     // a lone high surrogate is no pair
      {u"a\xD83D", 2, true, 1},
      {u"\r\n", 1, false, 1},         // one unit at least, never the look of an end
      {u"", 4, false, 0},
  };
  for (const Case& c : cases) {
    // The units are printed as numbers, since a lone surrogate has no printable text.
    SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.units.begin(), c.units.end())) + " max " +
                 std::to_string(c.max));
    EXPECT_EQ(StreamCut(c.units.data(), c.units.size(), c.max, c.more), c.expected);
  }
}

// A source that hands the file over in pieces of at most block bytes.
ByteSource PiecesOf(const std::string& bytes, size_t block, size_t* pos) {
  // The lambda refers to the caller's string and position instead of copying them, so both must
  // outlive the source, and a temporary string must not be passed. The position has to start at
  // zero.
  return [&bytes, block, pos](unsigned char* buffer, size_t size) {
    // At the end of the bytes this gives 0, which is how the reader learns that the source is used
    // up.
    size_t n = std::min({size, block, bytes.size() - *pos});
    std::copy(bytes.begin() + *pos, bytes.begin() + *pos + n, buffer);
    *pos += n;
    return n;
  };
}

// The reads are kept apart so that tests can look at each border between two of them; All joins
// them for comparing the content.
struct Reads {
  std::vector<std::string> pieces;
  std::string All() const {
    std::string all;
    for (const std::string& p : pieces) all += p;
    return all;
  }
};

Reads ReadAll(ControlTextReader& reader, size_t readSize) {
  Reads reads;
  std::vector<char> buffer(readSize);
  // A read of zero bytes means the end. The bound keeps a reader that never reports it from
  // hanging the test.
  for (int guard = 0; guard < 100000; ++guard) {
    size_t n = reader.Read(buffer.data(), buffer.size());
    EXPECT_LE(n, readSize);
    if (n == 0) break;
    reads.pieces.emplace_back(buffer.data(), n);
  }
  return reads;
}

// Puts the control's bytes together low byte first, so B1 03 becomes U+03B1. The casts keep a byte
// from 80 up from being sign-extended into the other half, and an odd last byte is ignored.
std::u16string UnitsOf(const std::string& controlBytes) {
  std::u16string units;
  for (size_t i = 0; i + 1 < controlBytes.size(); i += 2)
    units += static_cast<char16_t>(static_cast<unsigned char>(controlBytes[i]) |
                                   (static_cast<unsigned char>(controlBytes[i + 1]) << 8));
  return units;
}

// Adds whole lines until the size is reached, so no line is cut and the result may be longer: a
// six-byte line toward 200 gives 34 lines, 204 bytes. The line must not be empty, or the loop
// would not end.
std::string RepeatedToward(const std::string& line, size_t size) {
  std::string s;
  while (s.size() < size) s += line;
  return s;
}

struct ReadCase {
  const char* name;
  TextEncoding encoding;
  std::string bytes;
};

// Each row keeps to a single form of line end, which the test that writes the files back depends
// on. Any mark is put before the repetition, so it appears once. Two rows hold bytes that are no
// characters: the one with invalid bytes and the one of odd length.
std::vector<ReadCase> ReadCases() {
  return {
      {"UTF-8 CR LF", kUtf8, RepeatedToward("\xCE\xB1\xCE\xB2 caf\xC3\xA9\r\n", 300)},
      {"UTF-8 LF", kUtf8, RepeatedToward("\xF0\x9F\x98\x80\n", 300)},
      {"UTF-8 mark, invalid bytes", kUtf8Marked, "\xEF\xBB\xBF" + RepeatedToward("ok\xE9\xC3\r\n", 200)},
      {"UTF-16 LE CR LF", kUtf16Le, "\xFF\xFE" + RepeatedToward("a\0\r\0\n\0\x3D\xD8\x00\xDE"s, 300)},
      {"UTF-16 BE lone CR", kUtf16Be, "\xFE\xFF" + RepeatedToward("\0a\0\r\x03\xB1"s, 300)},
      {"UTF-16 odd length", kUtf16Le, "\xFF\xFE" "a\0\r\0\n\0b"s},
  };
}

TEST(ControlTextReader, EveryReadEndsOnAWholeCharacterAndLine) {
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.name);
    bool wholeReplaced = false;
    std::u16string expected;
    {
      // One decoder given the whole file at once supplies the reference. However small the blocks
      // and reads are, the reader's joined output has to equal it.
      TextDecoder decoder(c.encoding);
      decoder.Decode(Bytes(c.bytes), c.bytes.size(), expected);
      decoder.Finish(false, expected);
      wholeReplaced = decoder.Replaced();
    }
    // Blocks of 1, 3 and 7 bytes end inside units and sequences, while the last size hands over
    // each of these files in one go.
    for (size_t block : {1, 3, 7, 64 * 1024}) {
      // From two units on: one unit alone cannot hold a CR LF together.
      for (size_t readSize = 4; readSize <= 24; readSize += 1) {
        SCOPED_TRACE("block " + std::to_string(block) + " read " + std::to_string(readSize));
        size_t pos = 0;
        ControlTextReader reader(c.encoding, ControlForm::kUnicode, kLatin1, PiecesOf(c.bytes, block, &pos), false);
        Reads reads = ReadAll(reader, readSize);
        ASSERT_EQ(UnitsOf(reads.All()), expected);
        EXPECT_EQ(reader.Replaced(), wholeReplaced);
        for (size_t k = 0; k + 1 < reads.pieces.size(); ++k) {
          const std::u16string here = UnitsOf(reads.pieces[k]), next = UnitsOf(reads.pieces[k + 1]);
          // An odd read size, such as 5, may not split a unit: at most 4 of its bytes can be used.
          ASSERT_EQ(reads.pieces[k].size() % 2, 0u);
          EXPECT_FALSE(here.back() == u'\r' && next.front() == u'\n') << "read " << k;
          EXPECT_FALSE(IsHighSurrogate(here.back()) && IsLowSurrogate(next.front())) << "read " << k;
        }
      }
    }
  }
}

TEST(ControlTextReader, CodePageReadsKeepLinesAndSayWhatWasLost) {
  // Every repetition has an e acute, which Latin-1 holds, and an alpha, which it does not.
  // Something is therefore lost in the conversion, although the UTF-8 itself is valid and nothing
  // is replaced.
  const std::string file = "\xEF\xBB\xBF" + RepeatedToward("caf\xC3\xA9\r\n\xCE\xB1\r\n", 200);
  std::string expected;
  {
    std::u16string units;
    TextDecoder decoder(kUtf8Marked);
    decoder.Decode(Bytes(file), file.size(), units);
    bool lost = false;
    expected = kLatin1.FromUnits(units.data(), units.size(), &lost);
  }
  // In the code page form each character here is one byte, so an odd read size can be filled
  // completely. The source's blocks of 5 bytes still cut through the two-byte sequences.
  for (size_t readSize : {4, 5, 8, 4096}) {
    SCOPED_TRACE(readSize);
    size_t pos = 0;
    ControlTextReader reader(kUtf8Marked, ControlForm::kCodePage, kLatin1, PiecesOf(file, 5, &pos), false);
    Reads reads = ReadAll(reader, readSize);
    EXPECT_EQ(reads.All(), expected);
    EXPECT_TRUE(reader.Lost());  // the alpha
    EXPECT_FALSE(reader.Replaced());
    for (size_t k = 0; k + 1 < reads.pieces.size(); ++k)
      EXPECT_FALSE(reads.pieces[k].back() == '\r' && reads.pieces[k + 1].front() == '\n') << "read " << k;
  }
}

TEST(ControlTextReader, ASourceCutByTheLimitEndsQuietly) {
  const std::string file = "ab\xCE\xB1\xCE";  // the limit fell inside the second alpha
  size_t pos = 0;
  // The last argument tells the reader that the source was cut short, so the single CE at the end
  // vanishes and does not become U+FFFD.
  ControlTextReader reader(kUtf8, ControlForm::kUnicode, kLatin1, PiecesOf(file, 64, &pos), true);
  EXPECT_EQ(UnitsOf(ReadAll(reader, 4096).All()), u"ab\u03B1");
  EXPECT_FALSE(reader.Replaced());
}

TEST(ControlTextWriter, TheControlsPiecesWrittenInTheFilesEncoding) {
  const std::u16string text = u"caf\u00E9\r\n\U0001F600 \u03B1";
  std::string control;
  {
    // Builds what the control would hand over in its Unicode form. Finish can be left out because
    // the text ends with a whole character.
    TextEncoder encoder(kUtf16LeUnmarked, kLatin1);
    encoder.Encode(text.data(), text.size(), control);
  }
  // Each of these encodings can hold every character, so nothing may be reported lost. The text
  // has CR LF throughout, so asking for that form changes nothing, and a plain encoder can supply
  // the expected bytes.
  for (TextEncoding encoding : {kUtf8, kUtf8Marked, kUtf16Le, kUtf16Be, kUtf16LeUnmarked}) {
    SCOPED_TRACE(Name(encoding));
    std::string expected;
    TextEncoder whole(encoding, kLatin1);
    whole.Encode(text.data(), text.size(), expected);
    whole.Finish(expected);
    // Odd sizes end in the middle of a unit, so the writer must keep the spare byte for the next
    // call. Small pieces also part the CR from its LF and the two halves of the pair.
    for (size_t piece = 1; piece <= 7; ++piece) {
      std::string file;
      ControlTextWriter writer(encoding, LineEndForm::kCrLf, kLatin1,
                               [&](const char* data, size_t size) { file.append(data, size); });
      for (size_t at = 0; at < control.size(); at += piece)
        writer.Write(control.data() + at, std::min(piece, control.size() - at));
      writer.Finish();
      EXPECT_EQ(file, expected) << "pieces of " << piece;
      EXPECT_FALSE(writer.Lost());
    }
  }
  std::string file;
  ControlTextWriter empty(kUtf16Le, LineEndForm::kLf, kLatin1,
                          [&](const char* data, size_t size) { file.append(data, size); });
  // Finish without any Write still has to produce the mark, so that an emptied file keeps its
  // encoding.
  empty.Finish();
  EXPECT_EQ(file, "\xFF\xFE");
}

TEST(ControlTextWriter, LineEndsInTheFilesFormWhereverThePiecesEnd) {
  // The control gives CR LF (or CR) for every line end.
  const std::u16string text = u"one\r\ntwo\r\rthree\r\n";
  std::string control;
  TextEncoder(kUtf16LeUnmarked, kLatin1).Encode(text.data(), text.size(), control);
  struct Case {
    LineEndForm form;
    std::string file;
  } cases[] = {
      {LineEndForm::kLf, "one\ntwo\n\nthree\n"},
      {LineEndForm::kCr, "one\rtwo\r\rthree\r"},
      {LineEndForm::kCrLf, "one\r\ntwo\r\n\r\nthree\r\n"},
  };
  for (const Case& c : cases) {
    // When a piece ends on a CR, the writer cannot tell yet whether an LF follows. Writing a line
    // end at once and another for the LF would double it.
    for (size_t piece = 1; piece <= 9; ++piece) {
      std::string file;
      ControlTextWriter writer(kUtf8, c.form, kLatin1, [&](const char* data, size_t size) { file.append(data, size); });
      for (size_t at = 0; at < control.size(); at += piece)
        writer.Write(control.data() + at, std::min(piece, control.size() - at));
      writer.Finish();
      EXPECT_EQ(file, c.file) << "pieces of " << piece;
    }
  }
}

TEST(ControlTextWriter, WhatTheReaderHandedOverIsWrittenBackAsTheFileWas) {
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.name);
    size_t pos = 0;
    ControlTextReader reader(c.encoding, ControlForm::kUnicode, kLatin1, PiecesOf(c.bytes, 4096, &pos), false);
    Reads reads = ReadAll(reader, 4096);
    std::string file;
    // The line end is taken from the text that was read, as the writer puts every line end in one
    // form. That restores the file exactly only because no row mixes forms.
    ControlTextWriter writer(c.encoding, PrevailingLineEnd(UnitsOf(reads.All())), kLatin1,
                             [&](const char* data, size_t size) { file.append(data, size); });
    for (const std::string& piece : reads.pieces) writer.Write(piece.data(), piece.size());
    writer.Finish();
    // A file with bytes that are no characters is not what the text holds: never claimed.
    if (reader.Replaced())
      EXPECT_NE(file, c.bytes);
    else
      EXPECT_EQ(file, c.bytes);
  }
}

TEST(EncodingChoice, SaveAsOffersTheEncodingsWithTheFilesOwnFirstChosen) {
  const SaveAsEntries utf8 = PlainTextSaveAsEntries("TXT", kUtf8);
  EXPECT_EQ(utf8.filter,
            "TXT Files, code page (*.TXT)|*.TXT|TXT Files, UTF-8 (*.TXT)|*.TXT|"
            "TXT Files, UTF-8 with mark (*.TXT)|*.TXT|TXT Files, UTF-16 LE (*.TXT)|*.TXT|"
            "Rich Text Format (*.RTF)|*.RTF||");
  // Entries are counted from 1, as the Windows file dialogs count their filters, so 2 is the UTF-8
  // entry. An index with no encoding behind it, here 0 and the rich text entry 5, falls back on
  // the file's own encoding.
  EXPECT_EQ(utf8.ownEntry, 2u);
  EXPECT_EQ(Name(utf8.Chosen(1)), Name(kCodePageText));
  EXPECT_EQ(Name(utf8.Chosen(3)), Name(kUtf8Marked));
  EXPECT_EQ(Name(utf8.Chosen(4)), Name(kUtf16Le));
  EXPECT_EQ(Name(utf8.Chosen(5)), Name(kUtf8)) << "rich text: the file's own";
  EXPECT_EQ(Name(utf8.Chosen(0)), Name(kUtf8)) << "no entry reported";

  // An encoding outside the four is offered too, and is the default.
  const SaveAsEntries be = PlainTextSaveAsEntries("", kUtf16Be);
  // The four usual encodings and the file's own make five, which moves the rich text entry to
  // sixth place.
  EXPECT_EQ(be.encodings.size(), 5u);
  EXPECT_EQ(be.ownEntry, 5u);
  EXPECT_EQ(Name(be.Chosen(5)), Name(kUtf16Be));
  EXPECT_EQ(be.filter.substr(0, 41), "Text Files, code page (*.*)|*.*|Text File");
  EXPECT_NE(be.filter.find("Text Files, UTF-16 BE (*.*)|*.*|Rich Text Format (*.RTF)|*.RTF||"), std::string::npos);
  EXPECT_EQ(PlainTextSaveAsEntries("TXT", kCodePageText).ownEntry, 1u);
  EXPECT_EQ(EncodingName(kUtf16LeUnmarked), "UTF-16 LE without mark");
}

TEST(PlainRtf, EveryCharacterKeptAndEveryLineAParagraph) {
  EXPECT_EQ(PlainTextAsRtf(u"caf\u00E9 {\\} \u03B1\U0001F600\tx\r\ny\nz\r", "Courier New", 200),
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\\uc1\\pard\\plain\\f0\\fs20 "
            "caf\\u233? \\{\\\\\\} \\u945?\\u-10179?\\u-8704?\\tab x\\par\r\ny\\par\r\nz\\par\r\n}");
  EXPECT_EQ(PlainTextAsRtf(u"", "F", 0), "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern F;}}\\uc1\\pard\\plain\\f0\\fs20 }");
}

}  // namespace
