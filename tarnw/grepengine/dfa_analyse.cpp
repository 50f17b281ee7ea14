// The followpos construction over the postfix tokens, with zero-width anchors folded
// into the context constraints of the positions that follow them.
#include <algorithm>

#include "dfa_internal.h"

unsigned char AnchorConstraint(DfaToken t) {
  switch (t) {
    case LineStart: return 0xCF;
    case LineEnd: return 0xAF;
    case WordStart: return 0xF2;
    case WordEnd: return 0xF4;
    case WordBoundary: return 0xF6;
    case NotWordBoundary: return 0xF9;
    default: return 0;
  }
}

int DfaCanonicalise(DfaPosition* p, int n) {
  // Sets built without anchors arrive in strict order already, one way or the other.
  bool decreasing = true, increasing = true;
  for (int i = 1; i < n && (decreasing || increasing); ++i) {
    decreasing = decreasing && p[i - 1].index > p[i].index;
    increasing = increasing && p[i - 1].index < p[i].index;
  }
  if (decreasing) return n;
  if (increasing) {
    std::reverse(p, p + n);
    return n;
  }
  std::sort(p, p + n, [](const DfaPosition& a, const DfaPosition& b) { return a.index > b.index; });
  int out = 0;
  for (int i = 0; i < n; ++i) {
    if (out > 0 && p[out - 1].index == p[i].index)
      p[out - 1].constraint |= p[i].constraint;
    else
      p[out++] = p[i];
  }
  return out;
}

namespace {

// An operand on the analysis stack: its first and last positions lie one after the
// other in the pool, each sorted by decreasing index.
struct Operand {
  bool nullable;
  int start;
  int firstCount;
  int lastCount;
};

struct Analyser {
  Dfa* d = nullptr;
  DfaArray<Operand> stack;
  DfaArray<DfaPosition> pool;
  DfaArray<DfaPosition> work;
  DfaArray<int> touched;
  unsigned char* expanded = nullptr;  // per token: constraint bits already expanded
  long followEntries = 0;

  void Budget(long added) {
    followEntries += added;
    if (followEntries > kDfaMaxFollowEntries) FatalError(kDfaTooBig);
  }

  // follow(index) |= set (set sorted by decreasing index). While the automaton is built
  // the follow sets are kept in increasing order: a concatenation then adds positions
  // behind all present ones, so the common case is an append.
  void AddFollow(int index, const DfaPosition* set, int n) {
    if (n == 0) return;
    DfaArray<DfaPosition>& f = d->follow[index];
    if (f.size == 0 || set[n - 1].index > f[f.size - 1].index) {
      Budget(n);
      DfaReserve(f, f.size + n);
      for (int j = n - 1; j >= 0; --j) f[f.size++] = set[j];
      return;
    }
    DfaArray<DfaPosition>& m = d->scratch;
    DfaReserve(m, f.size + n);
    int i = 0, j = n - 1, k = 0;
    while (i < f.size || j >= 0) {
      if (j < 0 || (i < f.size && f[i].index < set[j].index)) {
        m[k++] = f[i++];
      } else if (i == f.size || set[j].index < f[i].index) {
        m[k++] = set[j--];
      } else {
        m[k] = f[i++];
        m[k++].constraint |= set[j--].constraint;
      }
    }
    Budget(k - f.size);
    DfaReserve(f, k);
    std::memcpy(f.data, m.data, sizeof(DfaPosition) * static_cast<size_t>(k));
    f.size = k;
  }

  void Leaf(int index) {
    DfaPosition p = {index, kNoConstraint};
    DfaPush(stack, Operand{d->tokens[index] == BackRef, pool.size, 1, 1});
    DfaPush(pool, p);
    DfaPush(pool, p);
  }

  void Repeat(bool star) {
    Operand& o = stack[stack.size - 1];
    for (int i = 0; i < o.lastCount; ++i)
      AddFollow(pool[o.start + o.firstCount + i].index, pool.data + o.start, o.firstCount);
    if (star) o.nullable = true;
  }

  // Replaces the two top operands by the result: first and last assembled behind the
  // pool's end, then moved down to where the left operand began.
  void Combine(bool concat) {
    Operand r = stack[--stack.size];
    Operand l = stack[--stack.size];
    if (concat) {
      for (int i = 0; i < l.lastCount; ++i)
        AddFollow(pool[l.start + l.firstCount + i].index, pool.data + r.start, r.firstCount);
    }
    const int lFirst = l.start, lLast = l.start + l.firstCount;
    const int rFirst = r.start, rLast = r.start + r.firstCount;
    const int top = pool.size;
    auto append = [&](int from, int count) {
      if (count == 0) return;
      DfaReserve(pool, pool.size + count);
      std::memmove(pool.data + pool.size, pool.data + from, sizeof(DfaPosition) * static_cast<size_t>(count));
      pool.size += count;
    };
    Operand out = {concat ? l.nullable && r.nullable : l.nullable || r.nullable, l.start, 0, 0};
    if (!concat || l.nullable) append(rFirst, r.firstCount);
    append(lFirst, l.firstCount);
    out.firstCount = pool.size - top;
    append(rLast, r.lastCount);
    if (!concat || r.nullable) append(lLast, l.lastCount);
    out.lastCount = pool.size - top - out.firstCount;
    if (pool.size > top)
      std::memmove(pool.data + l.start, pool.data + top,
                   sizeof(DfaPosition) * static_cast<size_t>(pool.size - top));
    pool.size = l.start + out.firstCount + out.lastCount;
    DfaPush(stack, out);
  }

  // Replaces dest by the closure of set over anchors: an anchor is replaced by what
  // follows it, with its constraint ANDed in. An anchor is expanded again only when it
  // is reached with constraint bits it has not been expanded with.
  void CloseInto(DfaArray<DfaPosition>& dest, const DfaPosition* set, int n) {
    work.size = 0;
    for (int i = 0; i < n; ++i) DfaPush(work, set[i]);
    DfaArray<DfaPosition>& out = d->scratch;
    out.size = 0;
    touched.size = 0;
    while (work.size) {
      DfaPosition p = work[--work.size];
      DfaToken t = d->tokens[p.index];
      if (!IsAnchor(t)) {
        DfaPush(out, p);
        continue;
      }
      if ((p.constraint & ~expanded[p.index]) == 0) continue;
      if (!expanded[p.index]) DfaPush(touched, p.index);
      expanded[p.index] |= p.constraint;
      unsigned c = p.constraint & AnchorConstraint(t);
      const DfaArray<DfaPosition>& f = d->follow[p.index];
      for (int i = 0; i < f.size; ++i) {
        unsigned cc = c & f[i].constraint;
        if (cc) DfaPush(work, DfaPosition{f[i].index, static_cast<unsigned char>(cc)});
      }
    }
    for (int i = 0; i < touched.size; ++i) expanded[touched[i]] = 0;
    int count = DfaCanonicalise(out.data, out.size);
    Budget(count - dest.size);
    DfaReserve(dest, count);
    if (count) std::memcpy(dest.data, out.data, sizeof(DfaPosition) * static_cast<size_t>(count));
    dest.size = count;
  }

  void Run(bool searching) {
    const int n = d->tokens.size;
    DfaReserve(d->follow, n);
    for (int i = 0; i < n; ++i) d->follow[i] = DfaArray<DfaPosition>{};
    d->follow.size = n;
    for (int i = 0; i < n; ++i) {
      DfaToken t = d->tokens[i];
      if (IsLeaf(t)) {
        Leaf(i);
      } else if (t == EmptyToken) {
        DfaPush(stack, Operand{true, pool.size, 0, 0});
      } else if (t == Star || t == Plus) {
        Repeat(t == Star);
      } else if (t == Optional) {
        stack[stack.size - 1].nullable = true;
      } else {  // Concat, Or, TopOr
        Combine(t == Concat);
      }
    }
    expanded = static_cast<unsigned char*>(EngineAlloc(static_cast<size_t>(n)));
    for (int i = 0; i < n; ++i) {
      DfaArray<DfaPosition>& f = d->follow[i];
      if (IsConsuming(d->tokens[i]) && f.size) CloseInto(f, f.data, f.size);
    }
    const Operand& whole = stack[0];
    CloseInto(d->initial, pool.data + whole.start, whole.firstCount);
    EngineFree(expanded);
    EngineFree(touched.data);
    EngineFree(stack.data);
    EngineFree(pool.data);
    EngineFree(work.data);
    d->searching = searching;
  }
};

}  // namespace

void DfaAnalyse(Dfa* d, bool searching) {
  Analyser a;
  a.d = d;
  a.Run(searching);
  DfaMakeInitialState(d);
}
