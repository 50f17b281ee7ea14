// States and transition tables of the DFA, built while searching, and the search loop.
#include <type_traits>

#include "dfa_internal.h"

namespace {

// The values match the bits of DfaState::success: ComputeAcceptance sets them, and DfaExecute
// tests them against the class of the byte that follows.
enum : unsigned char { kNextOther = 1, kNextWord = 2, kNextNewline = 4 };

unsigned char NextClass(unsigned b) {
  return b == '\n' ? kNextNewline : DfaIsWordByte(b) ? kNextWord : kNextOther;
}

// Position sets of one pattern share few indexes, so a plain XOR of them collides
// constantly; this hash mixes every position in.
unsigned HashOf(const DfaPosition* p, int n) {
  uint32_t h = 2166136261u;
  for (int i = 0; i < n; ++i) {
    h = (h ^ static_cast<uint32_t>(p[i].index)) * 16777619u;
    // Constraints are hashed too, since equal indexes under different constraints make different
    // states. The newline and letter flags are not: variants of one set share a hash, and
    // DfaStateFor tells them apart by comparing the flags.
    h = (h ^ p[i].constraint) * 16777619u;
  }
  return h;
}

// Folds the high bits into the low ones, because the mask that picks a slot keeps only the low
// bits.
unsigned Mix(unsigned h) {
  h ^= h >> 16;
  h *= 0x45d9f3bu;
  h ^= h >> 16;
  return h;
}

// The bytes by their class as next character: other, word constituent, newline.
struct NextByteSets {
  DfaCharClass sets[3] = {};
  NextByteSets() {
    for (unsigned b = 0; b < 256; ++b) ClassSet(sets[b == '\n' ? 2 : DfaIsWordByte(b) ? 1 : 0], b);
  }
};
const NextByteSets kNextByteSets;

// Grows the per-state arrays, which keep a slot at index -1.
void GrowStateArrays(Dfa* d, int need) {
  if (need <= d->stateCapacity) return;
  int cap = d->stateCapacity ? d->stateCapacity : 1;
  while (cap < need) cap *= 2;
  auto grow = [&](auto*& arr) {
    using T = std::remove_reference_t<decltype(*arr)>;
    // The heap block begins one element before the pointer kept in Dfa, so the pointer is stepped
    // back before reallocating and forward again afterwards.
    T* base = arr ? arr - 1 : nullptr;
    base = static_cast<T*>(EngineRealloc(base, sizeof(T) * static_cast<size_t>(cap + 1)));
    arr = base + 1;
  };
  const int old = d->stateCapacity;
  grow(d->ordinaryTables);
  grow(d->acceptingTables);
  grow(d->newlineNext);
  if (old == 0) d->newlineNext[-1] = -1;
  d->stateCapacity = cap;
}

// The size stays a power of two, as the slot mask requires, and at most half the slots are in use,
// so each probe ends at an empty one. With 64 slots the 33rd state triggers the growth to 128.
void RehashStates(Dfa* d) {
  int size = d->stateHashSize ? d->stateHashSize * 2 : 64;
  EngineFree(d->stateHash);
  d->stateHash = static_cast<int*>(EngineAllocArray(static_cast<size_t>(size), sizeof(int)));
  d->stateHashSize = size;
  for (int s = 0; s < d->states.size; ++s) {
    unsigned slot = Mix(d->states[s].hash) & static_cast<unsigned>(size - 1);
    while (d->stateHash[slot]) slot = (slot + 1) & static_cast<unsigned>(size - 1);
    d->stateHash[slot] = s + 1;
  }
}

void ComputeAcceptance(Dfa* d, DfaState& st) {
  const DfaPosition* p = d->statePositions.data + st.firstPosition;
  for (int i = 0; i < st.positionCount; ++i) {
    DfaToken t = d->tokens[p[i].index];
    if (t == BackRef) st.backRef = true;
    // Only the end marker lies below zero, so from here on just the positions that complete the
    // pattern count.
    if (t >= 0) continue;
    unsigned char c = p[i].constraint, success = 0;
    // The previous character is fixed by the state, but the next one is still unknown, so each of
    // its three classes is tried and the ones that allow acceptance are recorded.
    if (ConstraintHolds(c, st.newline, true, st.letter, false)) success |= kNextNewline;
    if (ConstraintHolds(c, st.newline, false, st.letter, true)) success |= kNextWord;
    if (ConstraintHolds(c, st.newline, false, st.letter, false)) success |= kNextOther;
    if (success) st.accept |= c;
    st.success |= success;
  }
  // A back-reference cannot be decided here, so the state accepts before any byte; DfaExecute then
  // stops and hands the flag to its caller.
  if (st.backRef) {
    st.accept = 0xFF;
    st.success = kNextNewline | kNextWord | kNextOther;
  }
}

// The state of the set in d->scratch, with the newline and letter variants that its
// constraints need. (The scratch array stays put while states are made.)
struct Targets {
  int plain, newline, letter;
};

// A variant is made only when some constraint looks at the previous character. Otherwise the
// fields share one number, which avoids building identical tables for equivalent states.
Targets TargetsForScratch(Dfa* d) {
  const DfaPosition* p = d->scratch.data;
  const int n = d->scratch.size;
  bool nl = false, word = false;
  for (int i = 0; i < n; ++i) {
    nl = nl || DependsOnPrevNewline(p[i].constraint);
    word = word || DependsOnPrevWord(p[i].constraint);
  }
  Targets t;
  t.plain = DfaStateFor(d, p, n, false, false);
  t.newline = nl ? DfaStateFor(d, p, n, true, false) : t.plain;
  t.letter = word ? DfaStateFor(d, p, n, false, true) : t.plain;
  return t;
}

// The byte just consumed is the previous character of the target state, so it selects the variant.
int TargetFor(const Targets& t, unsigned b) {
  return b == '\n' ? t.newline : DfaIsWordByte(b) ? t.letter : t.plain;
}

// Only tables are dropped. States keep their numbers, so targets remain meaningful, and the pool's
// memory is handed out again by TakeTable.
void Flush(Dfa* d) {
  for (int s = 0; s < d->states.size; ++s) d->ordinaryTables[s] = d->acceptingTables[s] = nullptr;
  d->tablesInUse = 0;
  ++d->tableFlushes;
}

// A reused table still has its old contents, so the caller must fill every entry. The flush comes
// before the new table is recorded for its state, which keeps it from being dropped at once.
DfaTable* TakeTable(Dfa* d) {
  if (d->tablesInUse == kDfaMaxTables) Flush(d);
  if (!d->tablePool)
    d->tablePool = static_cast<DfaTable**>(EngineAllocArray(kDfaMaxTables, sizeof(DfaTable*)));
  if (d->tablesInUse == d->tablesAllocated)
    d->tablePool[d->tablesAllocated++] = static_cast<DfaTable*>(EngineAlloc(sizeof(DfaTable)));
  return d->tablePool[d->tablesInUse++];
}

// Splits the bytes into disjoint groups that lead to the same set of positions, then makes one
// target state per group instead of one per byte.
void BuildTable(Dfa* d, int s) {
  // Byte sets of the consuming positions, narrowed by what their constraints allow
  // after this state's previous character.
  const DfaCharClass* byClass = kNextByteSets.sets;
  const bool prevNl = d->states[s].newline, prevWord = d->states[s].letter;
  const int count = d->states[s].positionCount;
  const int firstPos = d->states[s].firstPosition;

  // Groups are disjoint and never empty, so there can be no more than 256 of them.
  DfaCharClass labels[257];  // byte groups with identical position sets
  int ngroups = 0;
  if (!d->groupMembers)
    d->groupMembers = static_cast<DfaArray<int>*>(EngineAllocArray(257, sizeof(DfaArray<int>)));
  DfaArray<int>* lists = d->groupMembers;  // positions of each group: indexes into the state's set
  for (int i = 0; i < count; ++i) {
    const DfaPosition pos = d->statePositions[firstPos + i];
    const DfaToken t = d->tokens[pos.index];
    if (!IsConsuming(t)) continue;
    DfaCharClass bytes = {};
    if (t < 256)
      ClassSet(bytes, static_cast<unsigned>(t));
    else
      bytes = d->classes[t - ClassToken];
    DfaCharClass allowed = {};
    // The index k follows the order of kNextByteSets: other, word, newline. The next character is
    // the very byte this position would consume, so a constraint simply removes bytes from its
    // set.
    const bool nextWordOf[3] = {false, true, false}, nextNlOf[3] = {false, false, true};
    for (int k = 0; k < 3; ++k)
      if (ConstraintHolds(pos.constraint, prevNl, nextNlOf[k], prevWord, nextWordOf[k]))
        for (int w = 0; w < 8; ++w) allowed.bits[w] |= byClass[k].bits[w];
    for (int w = 0; w < 8; ++w) bytes.bits[w] &= allowed.bits[w];
    if (ClassEmpty(bytes)) continue;

    const int existing = ngroups;
    // Example: if group 0 is a-z and this position takes only c, group 0 shrinks to c and gains
    // the position, while a new group takes the other 25 letters with the old members. The new
    // group shares no byte with this position, so the loop need not visit it.
    for (int g = 0; g < existing && !ClassEmpty(bytes); ++g) {
      DfaCharClass inter, rest;
      bool partial = false, any = false;
      for (int w = 0; w < 8; ++w) {
        inter.bits[w] = labels[g].bits[w] & bytes.bits[w];
        rest.bits[w] = labels[g].bits[w] & ~bytes.bits[w];
        any = any || inter.bits[w];
        partial = partial || rest.bits[w];
      }
      if (!any) continue;
      if (partial) {
        labels[ngroups] = rest;
        lists[ngroups].size = 0;
        for (int m = 0; m < lists[g].size; ++m) DfaPush(lists[ngroups], lists[g][m]);
        ++ngroups;
        labels[g] = inter;
      }
      DfaPush(lists[g], i);
      for (int w = 0; w < 8; ++w) bytes.bits[w] &= ~inter.bits[w];
    }
    // Bytes that no earlier group held are reached through this position alone.
    if (!ClassEmpty(bytes)) {
      labels[ngroups] = bytes;
      lists[ngroups].size = 0;
      DfaPush(lists[ngroups], i);
      ++ngroups;
    }
  }

  DfaTable* const built = TakeTable(d);
  int* const table = built->target;
  // When searching, a byte that continues nothing still leaves a possible match start behind it,
  // so it leads to the initial positions, not to the dead target -1. The three states are cached
  // until RestartStates invalidates their numbers.
  if (d->searching) {
    if (d->searchStates[0] < 0) {
      DfaReserve(d->scratch, d->initial.size);
      if (d->initial.size)
        std::memcpy(d->scratch.data, d->initial.data, sizeof(DfaPosition) * static_cast<size_t>(d->initial.size));
      d->scratch.size = d->initial.size;
      Targets t = TargetsForScratch(d);
      d->searchStates[0] = t.plain;
      d->searchStates[1] = t.newline;
      d->searchStates[2] = t.letter;
    }
    Targets t = {d->searchStates[0], d->searchStates[1], d->searchStates[2]};
    for (unsigned b = 0; b < 256; ++b) table[b] = TargetFor(t, b);
  } else {
    for (unsigned b = 0; b < 256; ++b) table[b] = -1;
  }

  for (int g = 0; g < ngroups; ++g) {
    DfaArray<DfaPosition>& u = d->scratch;
    // Union of the follow sets: constraints gathered per token, so that the work is
    // linear in the entries and only the distinct positions get sorted.
    if (!d->tokenMarks) d->tokenMarks = static_cast<unsigned char*>(EngineAlloc(static_cast<size_t>(d->tokens.size)));
    unsigned char* marks = d->tokenMarks;
    u.size = 0;
    auto gather = [&](const DfaArray<DfaPosition>& f) {
      for (int k = 0; k < f.size; ++k) {
        // A zero mark means not yet listed. A position gathered twice, with 0xCF and 0xAF, is
        // listed once and ends with 0xEF.
        if (!marks[f[k].index]) DfaPush(u, DfaPosition{f[k].index, 0});
        marks[f[k].index] |= f[k].constraint;
      }
    };
    for (int m = 0; m < lists[g].size; ++m)
      gather(d->follow[d->statePositions[firstPos + lists[g][m]].index]);
    // A match may also start at the next byte, so the initial positions join every target set.
    if (d->searching) gather(d->initial);
    for (int k = 0; k < u.size; ++k) {
      u[k].constraint = marks[u[k].index];
      // The marks must return to zero here, or the next group would take these positions as
      // already listed.
      marks[u[k].index] = 0;
    }
    // The order of gathering varies, and DfaStateFor compares sets in stored order, so they must
    // be sorted to be recognised as the same state.
    u.size = DfaCanonicalise(u.data, u.size);
    Targets t = TargetsForScratch(d);
    for (unsigned b = 0; b < 256; ++b)
      if (ClassHas(labels[g], b)) table[b] = TargetFor(t, b);
  }

  // The newline target is moved aside so that the search loop stops at every newline, where
  // DfaExecute counts lines and checks for the end.
  d->newlineNext[s] = table['\n'];
  table['\n'] = -1;
  built->state = s;
  if (d->states[s].accept)
    d->acceptingTables[s] = built;
  else
    d->ordinaryTables[s] = built;
  // This state's own table is already recorded, so an ordinary state that loops to itself links
  // directly. Targets of -1 read the sentinel slot and get null.
  for (unsigned b = 0; b < 256; ++b) built->next[b] = d->ordinaryTables[table[b]];
}

// Forgets every state and table but state 0 and state s, which becomes the returned number.
int RestartStates(Dfa* d, int s) {
  // Both the state and its positions are copied out first, because rebuilding state 0 overwrites
  // the arrays they live in.
  const DfaState kept = d->states[s];
  DfaReserve(d->scratch, kept.positionCount);
  if (kept.positionCount)
    std::memcpy(d->scratch.data, d->statePositions.data + kept.firstPosition,
                sizeof(DfaPosition) * static_cast<size_t>(kept.positionCount));
  for (int i = -1; i < d->stateCapacity; ++i) {
    d->ordinaryTables[i] = d->acceptingTables[i] = nullptr;
    d->newlineNext[i] = -1;
  }
  d->tablesInUse = 0;
  ++d->tableFlushes;
  d->states.size = 0;
  d->statePositions.size = 0;
  std::memset(d->stateHash, 0, sizeof(int) * static_cast<size_t>(d->stateHashSize));
  d->searchStates[0] = d->searchStates[1] = d->searchStates[2] = -1;
  // The initial state must be made first to get number 0, where DfaExecute starts and resumes.
  DfaMakeInitialState(d);
  return DfaStateFor(d, d->scratch.data, kept.positionCount, kept.newline, kept.letter);
}

}  // namespace

// State 0 stands for the start of a line. The newline flag is set only if a constraint depends on
// it, so that otherwise the plain variant of the same set finds this state.
void DfaMakeInitialState(Dfa* d) {
  bool newline = false;
  for (int i = 0; i < d->initial.size; ++i)
    newline = newline || DependsOnPrevNewline(d->initial[i].constraint);
  DfaStateFor(d, d->initial.data, d->initial.size, newline, false);
}

// Returns the existing state for this set and these flags, or adds one. The set must be canonical
// and must not lie in statePositions, which may move while growing.
int DfaStateFor(Dfa* d, const DfaPosition* p, int n, bool newline, bool letter) {
  const unsigned h = HashOf(p, n);
  if (d->stateHashSize) {
    const unsigned mask = static_cast<unsigned>(d->stateHashSize - 1);
    for (unsigned slot = Mix(h) & mask; d->stateHash[slot]; slot = (slot + 1) & mask) {
      const int s = d->stateHash[slot] - 1;
      const DfaState& st = d->states[s];
      if (st.hash == h && st.positionCount == n && st.newline == newline && st.letter == letter &&
          (n == 0 || std::memcmp(d->statePositions.data + st.firstPosition, p,
                                 sizeof(DfaPosition) * static_cast<size_t>(n)) == 0))
        return s;
    }
  }
  // p may point into the scratch array; copy before anything can move it.
  const int first = d->statePositions.size;
  DfaReserve(d->statePositions, first + n);
  if (n) std::memcpy(d->statePositions.data + first, p, sizeof(DfaPosition) * static_cast<size_t>(n));
  d->statePositions.size += n;

  DfaState st = {};
  st.hash = h;
  st.firstPosition = first;
  st.positionCount = n;
  st.newline = newline;
  st.letter = letter;
  ComputeAcceptance(d, st);
  DfaPush(d->states, st);
  const int s = d->states.size - 1;
  GrowStateArrays(d, d->states.size);
  d->ordinaryTables[s] = d->acceptingTables[s] = nullptr;
  d->newlineNext[s] = -1;
  // The new state is already in the list, so a rehash enters it along with the others; only the
  // other branch inserts it by hand.
  if (d->states.size * 2 > d->stateHashSize) {
    RehashStates(d);
  } else {
    const unsigned mask = static_cast<unsigned>(d->stateHashSize - 1);
    unsigned slot = Mix(h) & mask;
    while (d->stateHash[slot]) slot = (slot + 1) & mask;
    d->stateHash[slot] = s + 1;
  }
  return s;
}

// Runs along linked tables while states are ordinary and built, and drops to the slower code below
// for accepting states, missing tables and newlines. Tables are built there on first use, then the
// loop tries the same state again.
char* DfaExecute(Dfa* d, char* begin, char* end, bool newlineAllowed, int* lineCount,
                 bool* backRef) {
  *end = '\n';
  const unsigned char* p = reinterpret_cast<const unsigned char*>(begin);
  const unsigned char* const stop = reinterpret_cast<const unsigned char*>(end);
  int s = 0, prev = 0;
  for (;;) {
    // Two transitions per pass, no end test: the newline at end leads to null, as does
    // every accepting state and every state not yet built.
    if (DfaTable* t = d->ordinaryTables[s]) {
      for (;;) {
        DfaTable* const n = t->next[*p++];
        if (!n) break;
        DfaTable* const m = n->next[*p++];
        if (!m) {
          t = n;
          break;
        }
        t = m;
      }
      prev = t->state;
      // At this point p is just behind the byte that stopped the loop and t is the table that read
      // it, so the target number can still be looked up.
      s = t->target[p[-1]];
      // A state whose table was built after this one's: linked here, once.
      if (DfaTable* const later = d->ordinaryTables[s]) {
        t->next[p[-1]] = later;
        continue;
      }
    }
    if (s >= 0) {
      if (const DfaTable* acc = d->acceptingTables[s]) {
        // Acceptance depends on the byte ahead, which is only peeked at and not part of the match.
        // At the end of the buffer that byte is the newline written above.
        if (d->states[s].success & NextClass(*p)) {
          if (backRef) *backRef = d->states[s].backRef;
          return reinterpret_cast<char*>(const_cast<unsigned char*>(p));
        }
        prev = s;
        s = acc->target[*p++];
      } else if (!d->ordinaryTables[s]) {
        // The limits are checked only here, where no table pointer is held across the restart and
        // s can be renumbered. The stale prev is harmless, as the next transition sets it again.
        if (d->statePositions.size > kDfaMaxStatePositions || d->states.size > kDfaMaxStates)
          s = RestartStates(d, s);
        BuildTable(d, s);
      }
      continue;
    }
    const bool afterNewline = p[-1] == '\n';
    if (afterNewline && lineCount) ++*lineCount;
    // Only the newline written at end can carry p past stop, and it has been counted by now: a
    // matchless search of two lines without a final newline counts 2.
    if (p > stop) return nullptr;
    // The table holds -1 for a newline, so the real target comes from newlineNext of the state
    // before it. Without newlineAllowed each line starts afresh at state 0.
    s = newlineAllowed && afterNewline ? d->newlineNext[prev] : 0;
    if (s < 0) s = 0;
  }
}
