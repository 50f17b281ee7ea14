// Must-string extraction: a walk over the postfix tokens that finds a fixed string every
// match contains, and whether the pattern matches exactly that string.
#include "dfa_internal.h"

namespace {

// Bounds that keep the walk linear for huge repeat counts: a prefix keeps its head, a
// suffix its tail, a longer exact string stops being exact, and a full list keeps its
// longest strings. Every bound only forgets knowledge, so what remains stays true.
constexpr int kMaxMustLength = 256;
constexpr int kMaxContained = 16;

// Bump allocation in chunks of the private heap, released as a whole after the walk.
struct Arena {
  // The header sits directly before its bytes, so head + 1 is where the chunk's storage begins.
  struct Chunk {
    Chunk* next;
    size_t used, size;
  };
  Chunk* head = nullptr;

  // Sizes are rounded up to a multiple of 8, so one byte takes 8 and the next piece stays aligned.
  // A request that does not fit the head chunk opens a new one and gives up the rest of the old;
  // above 32768 bytes the new chunk is exactly as large as the request.
  void* Take(size_t n) {
    n = (n + 7) & ~size_t(7);
    if (!head || head->size - head->used < n) {
      size_t size = n > 32768 ? n : 32768;
      Chunk* c = static_cast<Chunk*>(EngineAlloc(sizeof(Chunk) + size));
      c->next = head;
      c->used = 0;
      c->size = size;
      head = c;
    }
    void* r = reinterpret_cast<char*>(head + 1) + head->used;
    head->used += n;
    return r;
  }
  void Release() {
    while (head) {
      Chunk* next = head->next;
      EngineFree(head);
      head = next;
    }
  }
};

struct Str {
  const char* s;
  int len;
};

// What is known about the matches of one subexpression: the whole text, how it starts, how it
// ends, and strings it must contain. Length 0 stands for "not known", so a subexpression matching
// just the empty string counts as unknown too.
struct Record {
  Str exact, prefix, suffix;
  Str contained[kMaxContained];
  int count;
};

struct Walker {
  Arena arena;

  Str Make(const char* a, int alen, const char* b, int blen) {
    char* s = static_cast<char*>(arena.Take(static_cast<size_t>(alen + blen)));
    if (alen) std::memcpy(s, a, static_cast<size_t>(alen));
    if (blen) std::memcpy(s + alen, b, static_cast<size_t>(blen));
    return {s, alen + blen};
  }
  Str Join(Str a, Str b) { return Make(a.s, a.len, b.s, b.len); }
  Str Head(Str a) { return a.len > kMaxMustLength ? Str{a.s, kMaxMustLength} : a; }
  Str Tail(Str a) {
    return a.len > kMaxMustLength ? Str{a.s + a.len - kMaxMustLength, kMaxMustLength} : a;
  }
  Str ExactOrNone(Str a) { return a.len > kMaxMustLength ? Str{nullptr, 0} : a; }

  static bool Equal(Str a, Str b) {
    return a.len == b.len && (a.len == 0 || std::memcmp(a.s, b.s, static_cast<size_t>(a.len)) == 0);
  }

  static bool Contains(Str big, Str small) {
    if (small.len > big.len) return false;
    for (int i = 0; i + small.len <= big.len; ++i)
      if (std::memcmp(big.s + i, small.s, static_cast<size_t>(small.len)) == 0) return true;
    return false;
  }

  // Keeps listed strings from lying inside one another: s is dropped if an entry covers it,
  // otherwise the entries it covers are removed first. Adding "ab" to "a" and "b" leaves just
  // "ab". In a full list s replaces the shortest entry, and only when it is longer.
  static void Add(Record& r, Str s) {
    if (s.len == 0) return;
    s = s.len > kMaxMustLength ? Str{s.s, kMaxMustLength} : s;
    for (int i = 0; i < r.count; ++i)
      if (Contains(r.contained[i], s)) return;
    int kept = 0;
    for (int i = 0; i < r.count; ++i)
      if (!Contains(s, r.contained[i])) r.contained[kept++] = r.contained[i];
    r.count = kept;
    if (r.count < kMaxContained) {
      r.contained[r.count++] = s;
      return;
    }
    int shortest = 0;
    for (int i = 1; i < r.count; ++i)
      if (r.contained[i].len < r.contained[shortest].len) shortest = i;
    if (r.contained[shortest].len < s.len) r.contained[shortest] = s;
  }

  Record Literal(char c) {
    char* s = static_cast<char*>(arena.Take(1));
    *s = c;
    Record r = {};
    r.exact = r.prefix = r.suffix = {s, 1};
    r.contained[0] = {s, 1};
    r.count = 1;
    return r;
  }

  Record Concatenate(const Record& l, const Record& r) {
    Record out = {};
    for (int i = 0; i < l.count; ++i) Add(out, l.contained[i]);
    for (int i = 0; i < r.count; ++i) Add(out, r.contained[i]);
    // A required string can span the seam: suffix "ab" followed by prefix "cd" gives "abcd", which
    // neither side lists.
    if (l.suffix.len && r.prefix.len) Add(out, Join(l.suffix, r.prefix));
    // The prefix may run on into the right side only if the left side is one fixed string. After
    // "a+" an unknown number of bytes precedes the right side, so the prefix stays "a". The suffix
    // follows the mirrored rule.
    out.prefix = l.exact.len ? Head(Join(l.prefix, r.prefix)) : l.prefix;
    out.suffix = r.exact.len ? Tail(Join(l.suffix, r.suffix)) : r.suffix;
    out.exact = l.exact.len && r.exact.len ? ExactOrNone(Join(l.exact, r.exact)) : Str{nullptr, 0};
    return out;
  }

  // Adds every maximal common substring of a and b.
  void AddCommon(Record& out, Str a, Str b) {
    for (int i = 0; i < a.len; ++i) {
      for (int j = 0; j < b.len; ++j) {
        // A pair whose preceding bytes also agree belongs to a run already added. For "abcd" and
        // "xbcy" the run "bc" is taken at its "b", and the pair at "c" is skipped.
        if (a.s[i] != b.s[j] || (i > 0 && j > 0 && a.s[i - 1] == b.s[j - 1])) continue;
        int k = 0;
        while (i + k < a.len && j + k < b.len && a.s[i + k] == b.s[j + k]) ++k;
        Add(out, {a.s + i, k});
      }
    }
  }

  // Keeps what holds for both branches. "abc" and "abd" leave prefix "ab", no suffix, no exact
  // string and the contained string "ab".
  Record Alternate(const Record& l, const Record& r) {
    Record out = {};
    if (Equal(l.exact, r.exact)) out.exact = l.exact;
    int n = 0;
    while (n < l.prefix.len && n < r.prefix.len && l.prefix.s[n] == r.prefix.s[n]) ++n;
    out.prefix = {l.prefix.s, n};
    n = 0;
    while (n < l.suffix.len && n < r.suffix.len &&
           l.suffix.s[l.suffix.len - 1 - n] == r.suffix.s[r.suffix.len - 1 - n])
      ++n;
    out.suffix = {l.suffix.s + l.suffix.len - n, n};
    for (int i = 0; i < l.count; ++i)
      for (int j = 0; j < r.count; ++j) AddCommon(out, l.contained[i], r.contained[j]);
    return out;
  }
};

void SetMust(Dfa* d, const Record& r) {
  int best = -1;
  for (int i = 0; i < r.count; ++i)
    if (best < 0 || r.contained[i].len > r.contained[best].len) best = i;
  if (best < 0) return;
  Str s = r.contained[best];
  MustString* m = static_cast<MustString*>(EngineAlloc(sizeof(MustString)));
  // EngineAlloc returns zeroed memory, so the extra byte already terminates the text.
  m->text = static_cast<char*>(EngineAlloc(static_cast<size_t>(s.len) + 1));
  std::memcpy(m->text, s.s, static_cast<size_t>(s.len));
  m->exact = Walker::Equal(r.exact, s);
  m->next = d->musts;
  d->musts = m;
}

}  // namespace

void DfaExtractMust(Dfa* d) {
  Walker w;
  DfaArray<Record> stack;
  Record empty = {};
  for (int i = 0; i < d->tokens.size; ++i) {
    DfaToken t = d->tokens[i];
    // Leaving here skips SetMust, so no must string is recorded. A zero byte ends the walk because
    // the stored text is zero-terminated.
    if (t == 0 || t < EndMarker || t == OpenGroup || t == CloseGroup) break;
    if (t == EndMarker) {
      SetMust(d, stack[stack.size - 1]);
      break;
    }
    if (t > 0 && t < 256) {
      DfaPush(stack, w.Literal(static_cast<char>(t)));
    } else if (t == Star || t == Optional) {
      // The operand may be absent from a match, so nothing it required still holds.
      stack[stack.size - 1] = empty;
    } else if (t == Plus) {
      // One occurrence is certain, so prefix, suffix and contained strings survive; only the total
      // length becomes open.
      stack[stack.size - 1].exact = {nullptr, 0};
    } else if (t == Concat || t == Or || t == TopOr) {
      // The right operand is on top in postfix order. It is copied out, and the result overwrites
      // the left operand's slot.
      Record r = stack[--stack.size];
      Record& l = stack[stack.size - 1];
      l = t == Concat ? w.Concatenate(l, r) : w.Alternate(l, r);
    } else {
      DfaPush(stack, empty);
    }
  }
  EngineFree(stack.data);
  w.arena.Release();
}
