// Must-string extraction: a walk over the postfix tokens that finds a fixed string every
// match contains, and whether the pattern matches exactly that string.
#include "dfa_internal.h"

namespace {

// Bounds that keep the walk linear for huge repeat counts: a prefix keeps its head, a
// suffix its tail, and a full list keeps its longest strings. Every bound only forgets
// knowledge, so what remains stays true. Exact strings have no bound: they grow in place.
constexpr int kMaxMustLength = 256;
constexpr int kMaxContained = 16;
constexpr int kMaxAlternatives = 16;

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

struct Record {
  Str exact, prefix, suffix;
  Str contained[kMaxContained];
  int count;
  // Alternatives: every match contains one of them (none known while altCount is 0).
  // With altsExact they are all the matches there are. They serve where no single string
  // is common to every match, as in an alternation of words.
  Str alts[kMaxAlternatives];
  int altCount;
  bool altsExact;
};

// Exact strings, each concatenation appending to the last one where it can, so that a long
// literal costs its own length and not the sum of all its prefixes.
struct ExactStore {
  Arena arena;
  char* top = nullptr;  // just behind the last exact string made
  size_t room = 0;      // free bytes behind top in its chunk

  Str Join(Str a, Str b) {
    const size_t n = static_cast<size_t>(a.len + b.len);
    if (a.len && a.s + a.len == top && static_cast<size_t>(b.len) <= room) {
      std::memcpy(top, b.s, static_cast<size_t>(b.len));
      top += b.len;
      room -= static_cast<size_t>(b.len);
      return {a.s, a.len + b.len};
    }
    const size_t size = n > 16384 ? 2 * n : 32768;
    char* s = static_cast<char*>(arena.Take(size));
    if (a.len) std::memcpy(s, a.s, static_cast<size_t>(a.len));
    if (b.len) std::memcpy(s + a.len, b.s, static_cast<size_t>(b.len));
    top = s + n;
    room = size - n;
    return {s, a.len + b.len};
  }
};

struct Walker {
  Arena arena;
  ExactStore exacts;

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
    r.alts[0] = {s, 1};
    r.altCount = 1;
    r.altsExact = true;
    return r;
  }

  static int ShortestAlternative(const Record& r) {
    int n = r.altCount ? r.alts[0].len : 0;
    for (int i = 1; i < r.altCount; ++i)
      if (r.alts[i].len < n) n = r.alts[i].len;
    return n;
  }

  void ConcatenateAlternatives(const Record& l, const Record& r, Record& out) {
    if (l.altsExact && r.altsExact && l.altCount * r.altCount <= kMaxAlternatives &&
        l.altCount && r.altCount) {
      bool fits = true;
      for (int i = 0; i < l.altCount; ++i)
        for (int j = 0; j < r.altCount; ++j) fits = fits && l.alts[i].len + r.alts[j].len <= kMaxMustLength;
      if (fits) {
        for (int i = 0; i < l.altCount; ++i)
          for (int j = 0; j < r.altCount; ++j) out.alts[out.altCount++] = Join(l.alts[i], r.alts[j]);
        out.altsExact = true;
        return;
      }
    }
    const Record& better = ShortestAlternative(l) >= ShortestAlternative(r) ? l : r;
    out.altCount = better.altCount;
    for (int i = 0; i < better.altCount; ++i) out.alts[i] = better.alts[i];
    out.altsExact = false;
  }

  static void AlternateAlternatives(const Record& l, const Record& r, Record& out) {
    if (!l.altCount || !r.altCount) return;
    out.altCount = 0;
    for (const Record* side : {&l, &r}) {
      for (int i = 0; i < side->altCount; ++i) {
        bool known = false;
        for (int k = 0; k < out.altCount && !known; ++k) known = Equal(out.alts[k], side->alts[i]);
        if (known) continue;
        if (out.altCount == kMaxAlternatives) {
          out.altCount = 0;
          return;
        }
        out.alts[out.altCount++] = side->alts[i];
      }
    }
    out.altsExact = l.altsExact && r.altsExact;
  }

  Record Concatenate(const Record& l, const Record& r) {
    Record out = {};
    for (int i = 0; i < l.count; ++i) Add(out, l.contained[i]);
    for (int i = 0; i < r.count; ++i) Add(out, r.contained[i]);
    if (l.suffix.len && r.prefix.len) Add(out, Join(l.suffix, r.prefix));
    out.prefix = l.exact.len ? Head(Join(l.prefix, r.prefix)) : l.prefix;
    out.suffix = r.exact.len ? Tail(Join(l.suffix, r.suffix)) : r.suffix;
    out.exact = l.exact.len && r.exact.len ? exacts.Join(l.exact, r.exact) : Str{nullptr, 0};
    ConcatenateAlternatives(l, r, out);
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
    AlternateAlternatives(l, r, out);
    return out;
  }
};

void AddMust(Dfa* d, Str s, bool exact) {
  MustString* m = static_cast<MustString*>(EngineAlloc(sizeof(MustString)));
  m->text = static_cast<char*>(EngineAlloc(static_cast<size_t>(s.len) + 1));
  std::memcpy(m->text, s.s, static_cast<size_t>(s.len));
  m->exact = exact;
  MustString** tail = &d->musts;
  while (*tail) tail = &(*tail)->next;
  *tail = m;
}

// The string the pattern matches exactly, when there is one; else the longest string every
// match contains; failing that, the alternatives, when they decide lines themselves or are
// long enough to skip text fast.
void SetMust(Dfa* d, const Record& r) {
  if (r.exact.len) {
    AddMust(d, r.exact, true);
    return;
  }
  int best = -1;
  for (int i = 0; i < r.count; ++i)
    if (best < 0 || r.contained[i].len > r.contained[best].len) best = i;
  if (best >= 0) {
    AddMust(d, r.contained[best], Walker::Equal(r.exact, r.contained[best]));
    return;
  }
  if (r.altCount && (r.altsExact || Walker::ShortestAlternative(r) >= 3))
    for (int i = 0; i < r.altCount; ++i) AddMust(d, r.alts[i], r.altsExact);
}

}  // namespace

void DfaExtractMust(Dfa* d) {
  Walker w;
  DfaArray<Record> stack;
  Record empty = {};
  for (int i = 0; i < d->tokens.size; ++i) {
    DfaToken t = d->tokens[i];
    if (t == 0 || t < EndMarker || t == OpenGroup || t == CloseGroup) break;
    if (t == EndMarker) {
      SetMust(d, stack[stack.size - 1]);
      break;
    }
    if (t > 0 && t < 256) {
      DfaPush(stack, w.Literal(static_cast<char>(t)));
    } else if (t == Star || t == Optional) {
      stack[stack.size - 1] = empty;
    } else if (t == Plus) {
      stack[stack.size - 1].exact = {nullptr, 0};
      stack[stack.size - 1].altsExact = false;
    } else if (t == Concat || t == Or || t == TopOr) {
      Record r = stack[--stack.size];
      Record& l = stack[stack.size - 1];
      l = t == Concat ? w.Concatenate(l, r) : w.Alternate(l, r);
    } else {
      DfaPush(stack, empty);
    }
  }
  EngineFree(stack.data);
  w.arena.Release();
  w.exacts.arena.Release();
}
