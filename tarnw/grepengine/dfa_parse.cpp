// Lexer and recursive-descent parser of the DFA matcher: the pattern becomes a postfix
// array of tokens, with byte sets kept once each in the class table.
#include <cctype>
#include <climits>

#include "dfa_internal.h"

using namespace dfa_syntax;

namespace {

// Differs from the byte and class tokens, so '^' can recognise the start of the pattern by it.
constexpr int kNoToken = INT_MIN;
constexpr int kRepeatUnbounded = -1;
constexpr int kRepeatLimit = 0x7fff;  // the largest count the regular-expression library takes

// Lexer and parser share this state: Next fills tok with one token of lookahead, and the grammar
// methods append to d->tokens as they recognise operands and operators. Errors leave through
// FatalError, so no method returns a failure.
struct Parser {
  Dfa* d;
  const unsigned char* p;
  const unsigned char* end;
  unsigned long bits;
  bool fold;
  // While LexOne runs this is still the previous token, which decides whether '^' is an anchor.
  DfaToken lastToken = kNoToken;
  // True at the start and after an opening group or an alternation, where a repetition operator
  // has no operand yet. Anchors leave it unchanged, so in "^*" the star is an ordinary byte unless
  // kContextIndepOps is set.
  bool operandStart = true;
  int openGroups = 0;
  int depth = 0;  // nesting of the recursive descent
  int minRepeat = 0, maxRepeat = 0;
  DfaToken tok = kNoToken;

  bool Has(unsigned long bit) const { return (bits & bit) != 0; }

  void Emit(DfaToken t) {
    if (d->tokens.size >= kDfaMaxTokens) FatalError(kDfaTooBig);
    DfaPush(d->tokens, t);
  }

  // Equal sets share one table entry, so the returned token, ClassToken plus the index, also
  // identifies the set.
  DfaToken AddClass(const DfaCharClass& c) {
    for (int i = 0; i < d->classes.size; ++i)
      if (ClassEqual(d->classes[i], c)) return ClassToken + i;
    DfaPush(d->classes, c);
    return ClassToken + d->classes.size - 1;
  }

  // Lexer ------------------------------------------------------------------

  bool NextCloses() const {
    // Looks ahead without moving p, so that '$' can be an anchor before a closing group or an
    // alternation.
    const unsigned char* q = p;
    auto at = [&](const char* s) {
      size_t n = std::strlen(s);
      return static_cast<size_t>(end - q) >= n && std::memcmp(q, s, n) == 0;
    };
    if (Has(kNoBkParens) ? at(")") : at("\\)")) return true;
    if (Has(kNoBkVbar) ? at("|") : at("\\|")) return true;
    return Has(kNewlineAlt) && at("\n");
  }

  void FoldClass(DfaCharClass& c) {
    for (unsigned b = 'A'; b <= 'Z'; ++b) {
      if (ClassHas(c, b) || ClassHas(c, b + 32)) {
        ClassSet(c, b);
        ClassSet(c, b + 32);
      }
    }
  }

  // Called with p just after the inner '['. On success p moves past ":name:]"; otherwise p is
  // unchanged and the caller treats the '[' as a plain member. Only bytes below 128 are tested, so
  // named classes add no high bytes.
  bool AddNamedClass(DfaCharClass& c) {
    static const struct {
      const char* name;
      int (*test)(int);
    } kNames[] = {{":alpha:]", isalpha}, {":upper:]", isupper}, {":lower:]", islower},
                  {":digit:]", isdigit}, {":xdigit:]", isxdigit}, {":space:]", isspace},
                  {":punct:]", ispunct}, {":alnum:]", isalnum}, {":print:]", isprint},
                  {":graph:]", isgraph}, {":cntrl:]", iscntrl}};
    for (const auto& n : kNames) {
      size_t len = std::strlen(n.name);
      if (static_cast<size_t>(end - p) >= len && std::memcmp(p, n.name, len) == 0) {
        for (int b = 0; b < 128; ++b)
          if (n.test(b)) ClassSet(c, b);
        p += len;
        return true;
      }
    }
    return false;
  }

  unsigned BracketByte() {
    if (p == end) FatalError("Unbalanced [");
    unsigned c = *p++;
    if (c == '\\' && Has(kBackslashEscapeInLists)) {
      if (p == end) FatalError("Unbalanced [");
      c = *p++;
    }
    // Folding compares lower-cased bytes, so ranges are taken between lower-case ends.
    return fold ? DfaToLower(c) : c;
  }

  DfaToken Bracket() {
    DfaCharClass c = {};
    bool invert = false;
    if (p < end && *p == '^') {
      invert = true;
      ++p;
    }
    // A ']' in first place, also after '^', is a member: "[]a]" holds ']' and 'a'.
    for (bool first = true;; first = false) {
      if (p == end) FatalError("Unbalanced [");
      if (*p == ']' && !first) {
        ++p;
        break;
      }
      if (*p == '[' && Has(kCharClasses)) {
        ++p;
        if (AddNamedClass(c)) continue;
        --p;
      }
      unsigned lo = BracketByte();
      // A '-' directly before ']' is not a range, so "[a-]" holds 'a' and '-'. A range whose end
      // lies below its start adds nothing.
      if (end - p >= 2 && p[0] == '-' && p[1] != ']') {
        ++p;
        unsigned hi = BracketByte();
        for (unsigned b = lo; b <= hi; ++b) ClassSet(c, b);
      } else {
        ClassSet(c, lo);
      }
    }
    // Folding must come before inversion. For "[^a]" the set becomes {a, A} and both are then
    // excluded; inverted first, the set would hold 'A' and folding would bring 'a' back.
    if (fold) FoldClass(c);
    if (invert) {
      for (uint32_t& w : c.bits) w = ~w;
      if (Has(kHatListsNotNewline)) ClassClear(c, '\n');
    }
    return AddClass(c);
  }

  // Returns -1 when there are no digits. Checking the limit after each digit keeps n far from
  // overflowing, however long the digit string is.
  int RepeatNumber() {
    int n = -1;
    while (p < end && *p >= '0' && *p <= '9') {
      n = (n < 0 ? 0 : n) * 10 + (*p++ - '0');
      if (n > kRepeatLimit) FatalError("malformed repeat count");
    }
    return n;
  }

  // Reads the rest of an interval after its opening brace: {3} gives 3 and 3, {2,} gives 2 and
  // unbounded, {,4} gives 0 and 4. Without a comma a missing number stays -1 and is refused. The
  // results wait in minRepeat and maxRepeat until ApplyRepeat uses them.
  void RepeatCount() {
    int lo = RepeatNumber();
    int hi = lo;
    if (p < end && *p == ',') {
      ++p;
      hi = RepeatNumber();
      if (hi < 0) hi = kRepeatUnbounded;
      if (lo < 0) lo = 0;
    }
    if (p == end) FatalError("unfinished repeat count");
    if (lo < 0 || (hi != kRepeatUnbounded && hi < lo)) FatalError("malformed repeat count");
    if (!Has(kNoBkBraces)) {
      if (*p != '\\') FatalError("malformed repeat count");
      if (++p == end) FatalError("unfinished repeat count");
    }
    if (*p != '}') FatalError("malformed repeat count");
    ++p;
    minRepeat = lo;
    maxRepeat = hi;
  }

  // With folding, a letter becomes the class of its two cases, so the matcher needs no case rule
  // of its own.
  DfaToken Ordinary(unsigned c) {
    operandStart = false;
    if (fold && (DfaIsUpper(c) || DfaIsLower(c))) {
      DfaCharClass cc = {};
      ClassSet(cc, DfaToLower(c));
      ClassSet(cc, DfaToLower(c) - 32);
      return AddClass(cc);
    }
    return static_cast<DfaToken>(c);
  }

  // A case that returns has found an operator or a set; one that breaks falls through to Ordinary
  // and yields the byte itself. At the end of the pattern it returns EndMarker without moving p,
  // so repeated calls are harmless.
  DfaToken LexOne() {
    if (p == end) return EndMarker;
    unsigned c = *p++;
    bool backslash = false;
    if (c == '\\') {
      if (p == end) FatalError("Unfinished \\ escape");
      c = *p++;
      backslash = true;
    }
    switch (c) {
      case '\n':
        if (backslash || !Has(kNewlineAlt) || Has(kLimitedOps)) break;
        operandStart = true;
        return Or;
      case '$':
        if (backslash) break;
        if (Has(kContextIndepAnchors) || p == end || NextCloses()) return LineEnd;
        break;
      case '^':
        if (backslash) break;
        if (Has(kContextIndepAnchors) || lastToken == kNoToken || lastToken == OpenGroup ||
            lastToken == Or)
          return LineStart;
        break;
      case '(':
        // The comparison is true when the spelling is not the operator's: with kNoBkParens "("
        // groups and "\(" is a plain byte, without it the reverse. Braces and bars are tested the
        // same way.
        if (backslash != !Has(kNoBkParens)) break;
        ++openGroups;
        operandStart = true;
        return OpenGroup;
      case ')':
        if (backslash != !Has(kNoBkParens)) break;
        // With no group open, the syntax bit makes ')' an ordinary byte; without the bit the token
        // is returned and DfaParse reports it as unbalanced.
        if (openGroups == 0 && Has(kUnmatchedRightParenOrd)) break;
        if (openGroups > 0) --openGroups;
        operandStart = false;
        return CloseGroup;
      case '*':
        if (backslash) break;
        if (Has(kContextIndepOps) || !operandStart) return Star;
        break;
      case '+':
      case '?':
        if (Has(kLimitedOps) || backslash != Has(kBkPlusQm)) break;
        if (Has(kContextIndepOps) || !operandStart) return c == '+' ? Plus : Optional;
        break;
      case '{':
        if (!Has(kIntervals) || backslash != !Has(kNoBkBraces)) break;
        RepeatCount();
        operandStart = false;
        return Repeat;
      case '|':
        if (Has(kLimitedOps) || backslash != !Has(kNoBkVbar)) break;
        operandStart = true;
        return Or;
      case '1': case '2': case '3': case '4': case '5':
      case '6': case '7': case '8': case '9':
        if (!backslash || Has(kNoBkRefs)) break;
        operandStart = false;
        // The digit is dropped: all back references give the same token.
        return BackRef;
      case '<':
      case '>':
      case 'b':
      case 'B':
        if (!backslash) break;
        return c == '<' ? WordStart : c == '>' ? WordEnd : c == 'b' ? WordBoundary : NotWordBoundary;
      case 'w':
      case 'W': {
        if (!backslash) break;
        DfaCharClass cc = {};
        for (unsigned b = 0; b < 256; ++b)
          if (DfaIsWordByte(b) == (c == 'w')) ClassSet(cc, b);
        operandStart = false;
        return AddClass(cc);
      }
      case '.': {
        if (backslash) break;
        DfaCharClass cc;
        std::memset(cc.bits, 0xFF, sizeof cc.bits);
        if (!Has(kDotNewline)) ClassClear(cc, '\n');
        if (Has(kDotNotNull)) ClassClear(cc, 0);
        operandStart = false;
        return AddClass(cc);
      }
      case '[':
        if (backslash) break;
        operandStart = false;
        return Bracket();
      default:
        break;
    }
    return Ordinary(c);
  }

  void Next() { tok = lastToken = LexOne(); }

  // Parser -----------------------------------------------------------------

  void Enter() {
    if (++depth > kDfaMaxGroupDepth) FatalError(kDfaTooBig);
  }

  // Parentheses emit no token, since postfix order already expresses the grouping.
  void Atom() {
    if ((tok >= 0 && tok < 256) || tok >= ClassToken || tok == BackRef || IsAnchor(tok)) {
      Emit(tok);
      Next();
    } else if (tok == OpenGroup) {
      Enter();
      Next();
      Regexp();
      if (tok != CloseGroup) FatalError("Unbalanced (");
      --depth;
      Next();
    } else {
      // Nothing is consumed here. An empty branch, as in "a|" or "()", still needs one operand for
      // the operator that follows it.
      Emit(EmptyToken);
    }
  }

  // Repeats the subexpression that starts at token index start.
  void ApplyRepeat(int start) {
    const int len = d->tokens.size - start;
    if (minRepeat == 0 && maxRepeat == 0) {
      // An explicit zero count matches only the empty string.
      d->tokens.size = start;
      Emit(EmptyToken);
      return;
    }
    // Copies the operand as it was before any operator was added, because len is fixed. Space is
    // reserved before the source address is formed, as growing may move the array.
    auto copy = [&] {
      if (d->tokens.size + len >= kDfaMaxTokens) FatalError(kDfaTooBig);
      DfaReserve(d->tokens, d->tokens.size + len);
      std::memcpy(d->tokens.data + d->tokens.size, d->tokens.data + start,
                  sizeof(DfaToken) * static_cast<size_t>(len));
      d->tokens.size += len;
    };
    // The open end goes on the first copy: x{2,} becomes x Plus x Concat, which is one or more x
    // and then one more.
    if (maxRepeat == kRepeatUnbounded) Emit(Plus);
    if (minRepeat == 0) Emit(Optional);
    int copies = 0;
    for (; copies < minRepeat - 1; ++copies) {
      copy();
      Emit(Concat);
    }
    // Each repetition beyond the minimum is optional: x{2,3} becomes x x Concat x Optional Concat.
    for (; maxRepeat != kRepeatUnbounded && copies < maxRepeat - 1; ++copies) {
      copy();
      Emit(Optional);
      Emit(Concat);
    }
  }

  void Closure() {
    // Marks where the operand begins. It stays put while suffixes pile up, so in "a*{2}" the
    // interval repeats "a*" as a whole.
    const int start = d->tokens.size;
    Atom();
    while (tok == Optional || tok == Star || tok == Plus || tok == Repeat) {
      if (tok == Repeat)
        ApplyRepeat(start);
      else
        Emit(tok);
      Next();
    }
  }

  // Concat follows its second operand, so "abc" becomes a b Concat c Concat. Regexp calls this for
  // each alternative, which makes concatenation bind tighter than '|'.
  void Branch() {
    Closure();
    while (tok != CloseGroup && tok != Or && tok != EndMarker) {
      Closure();
      Emit(Concat);
    }
  }

  void Regexp() {
    Branch();
    while (tok == Or) {
      Next();
      Branch();
      Emit(Or);
    }
  }
};

}  // namespace

void DfaParse(Dfa* d, const char* pattern, size_t length, bool fold) {
  Parser ps{d, reinterpret_cast<const unsigned char*>(pattern),
            reinterpret_cast<const unsigned char*>(pattern) + length, d->syntaxBits, fold};
  // The grammar methods expect tok to hold the next token already.
  ps.Next();
  ps.Regexp();
  if (ps.tok != EndMarker) FatalError("Unbalanced )");
  // The marker is concatenated after the whole pattern: "a|b" becomes a b Or EndMarker Concat.
  // DfaExtractMust stops at it with one finished record on its stack.
  ps.Emit(EndMarker);
  ps.Emit(Concat);
}

int DfaGroupNesting(const char* pattern, size_t length, unsigned long syntaxBits) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(pattern);
  const unsigned char* const end = p + length;
  const bool plainParens = (syntaxBits & kNoBkParens) != 0;
  const bool escapesInLists = (syntaxBits & kBackslashEscapeInLists) != 0;
  int depth = 0, deepest = 0;
  auto open = [&] {
    if (++depth > deepest) deepest = depth;
  };
  auto close = [&] { depth -= depth > 0; };
  while (p < end) {
    const unsigned char c = *p++;
    if (c == '\\') {
      if (p == end) break;
      const unsigned char e = *p++;
      if (!plainParens && e == '(') open();
      if (!plainParens && e == ')') close();
    } else if (c == '[') {
      // A bracket expression: a leading '^' and ']' are members, "[:name:]" is one item.
      if (p < end && *p == '^') ++p;
      if (p < end && *p == ']') ++p;
      while (p < end && *p != ']') {
        if (*p == '[' && end - p > 1 && (p[1] == ':' || p[1] == '.' || p[1] == '=')) {
          const unsigned char kind = p[1];
          p += 2;
          while (end - p > 1 && !(p[0] == kind && p[1] == ']')) ++p;
          p += end - p > 1 ? 2 : end - p;
        } else {
          p += escapesInLists && *p == '\\' && end - p > 1 ? 2 : 1;
        }
      }
      if (p < end) ++p;
    } else if (plainParens && c == '(') {
      open();
    } else if (plainParens && c == ')') {
      close();
    }
  }
  return deepest;
}
