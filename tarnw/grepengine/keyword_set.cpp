/*
 * Finds the leftmost-longest of a set of keywords in a text. Adding a keyword enters its bytes,
 * last byte first, into a trie; preparing derives the skip tables and the prefilter; executing
 * lets the prefilter cover what it can and searches the rest with Boyer-Moore for a single
 * untranslated keyword, or Commentz-Walter otherwise. Both slide a window to the right by the skip
 * of its last byte and look backwards when that skip is 0. The order is therefore alloc, add,
 * prepare, execute, free. Nodes and keyword copies live in one obstack and go together with the
 * set.
 */
#include "keyword_set.h"

#include <climits>
#include <cstring>

#include "byte_scan.h"
#include "engine_heap.h"
#include "engine_obstack.h"
#include "keyword_prefilter.h"

namespace {

// glibc's obstack passes chunk sizes as long, gnulib's as size_t.
#ifdef _WIN32
using ObstackChunkSize = size_t;
#else
using ObstackChunkSize = long;
#endif

void* ObstackChunkAlloc(ObstackChunkSize size) { return EngineAlloc(static_cast<size_t>(size)); }
void ObstackChunkFree(void* chunk) { EngineFree(chunk); }

constexpr int kChunkSize = 4072;
constexpr int kChunkAlignment = 8;

struct TrieNode;

// A keyword longer than the trie: its last kKeywordTrieDepth bytes are the path to its node.
struct LongKeyword {
  LongKeyword* next;           // at the same node, by increasing length
  const unsigned char* bytes;  // the whole keyword, translated
  size_t length;
  size_t index;
};

struct LabelNode {
  LabelNode* left;
  LabelNode* right;
  TrieNode* child;
  unsigned char label;
  signed char balance;  // height of right subtree minus height of left
};

struct TrieNode {
  // The + 1 tells index 0 from no keyword, and halving drops it again: index 3 is stored as 7, and
  // 7 / 2 is 3.
  size_t accepting;  // 0, or 2 * index of the first keyword ending here + 1
  LabelNode* children;
  TrieNode* parent;
  TrieNode* nextInOrder;
  // The node of the longest proper suffix of this path that is a path from the root too; null at
  // the root.
  TrieNode* failure;
  LongKeyword* longKeywords;  // only at depth kKeywordTrieDepth
  int depth;
  // How far the window may move when a backward walk stops at this node.
  int shift;
  // Cap on shift that keeps the window from jumping over a keyword that begins with the bytes just
  // walked; passed down from parent to child.
  int maxShift;
};

bool IsAccepting(const TrieNode* node) { return node->accepting || node->longKeywords; }

LabelNode* FindLabel(LabelNode* tree, unsigned char label) {
  while (tree && tree->label != label) tree = label < tree->label ? tree->left : tree->right;
  return tree;
}

// Rebalances *slot after its left subtree grew to two levels above its right one.
void RotateLeftHeavy(LabelNode** slot) {
  // n->balance still reads -1 here. If the left child leans left, one rotation raises it (labels
  // c, b, a put b on top); if it leans right, its right child rises over both (c, a, b also put b
  // on top).
  LabelNode* n = *slot;
  LabelNode* l = n->left;
  if (l->balance < 0) {
    n->left = l->right;
    l->right = n;
    n->balance = 0;
    l->balance = 0;
    *slot = l;
    return;
  }
  LabelNode* lr = l->right;
  l->right = lr->left;
  n->left = lr->right;
  lr->left = l;
  lr->right = n;
  n->balance = lr->balance < 0 ? 1 : 0;
  l->balance = lr->balance > 0 ? -1 : 0;
  lr->balance = 0;
  *slot = lr;
}

void RotateRightHeavy(LabelNode** slot) {
  LabelNode* n = *slot;
  LabelNode* r = n->right;
  if (r->balance > 0) {
    n->right = r->left;
    r->left = n;
    n->balance = 0;
    r->balance = 0;
    *slot = r;
    return;
  }
  LabelNode* rl = r->left;
  r->left = rl->right;
  n->right = rl->left;
  rl->right = r;
  rl->left = n;
  n->balance = rl->balance > 0 ? -1 : 0;
  r->balance = rl->balance < 0 ? 1 : 0;
  rl->balance = 0;
  *slot = rl;
}

// AVL insertion of a label that is not in the tree yet; true when the tree grew taller.
bool InsertLabel(LabelNode** slot, LabelNode* fresh) {
  LabelNode* n = *slot;
  if (!n) {
    *slot = fresh;
    return true;
  }
  if (fresh->label < n->label) {
    if (!InsertLabel(&n->left, fresh)) return false;
    if (n->balance > 0) { n->balance = 0; return false; }
    if (n->balance == 0) { n->balance = -1; return true; }
    // The rotation brings the subtree back to its height before the insertion, so nothing above it
    // needs rebalancing.
    RotateLeftHeavy(slot);
    return false;
  }
  if (!InsertLabel(&n->right, fresh)) return false;
  if (n->balance < 0) { n->balance = 0; return false; }
  if (n->balance == 0) { n->balance = 1; return true; }
  RotateRightHeavy(slot);
  return false;
}

// Calls visit(label node) for every label of the tree in increasing label order.
template <typename Visit>
void ForEachLabel(LabelNode* tree, Visit&& visit) {
  while (tree) {
    ForEachLabel(tree->left, visit);
    visit(tree);
    tree = tree->right;
  }
}

template <typename T>
T* NewNode(obstack* store) {
  void* p = obstack_alloc(store, sizeof(T));
  // Obstack memory comes uninitialized; zeroing gives null links, balance 0 and no accepting
  // keyword.
  std::memset(p, 0, sizeof(T));
  return static_cast<T*>(p);
}

}  // namespace

struct KeywordSet {
  obstack nodeStore;
  size_t keywordCount;
  TrieNode* root;
  int minLength;
  int maxLength;
  unsigned char delta[256];
  // The root's child by raw text byte, so the first step of a walk needs neither translation nor
  // tree search.
  TrieNode* next[256];
  unsigned char* target;
  int targetShift;
  const unsigned char* translation;
  // The first keywords, translated, for the prefilter.
  const unsigned char* kept[kPrefilterMaxKeywords];
  size_t keptLength[kPrefilterMaxKeywords];
  bool nibbleTables;
  KeywordPrefilter prefilter;
};

KeywordSet* KeywordSetAlloc(const unsigned char* translation) {
  KeywordSet* set = static_cast<KeywordSet*>(EngineAlloc(sizeof(KeywordSet)));
  obstack_specify_allocation(&set->nodeStore, kChunkSize, kChunkAlignment, ObstackChunkAlloc,
                             ObstackChunkFree);
  set->root = NewNode<TrieNode>(&set->nodeStore);
  set->minLength = INT_MAX;
  set->maxLength = -1;
  set->translation = translation;
  set->nibbleTables = true;
  return set;
}

// Takes effect at the next KeywordSetPrepare, which passes the flag on to the prefilter.
void KeywordSetAllowNibbles(KeywordSet* set, bool allow) { set->nibbleTables = allow; }

namespace {

// Files a keyword longer than the trie at its node; a duplicate keeps the first index.
void AddLongKeyword(KeywordSet* set, TrieNode* node, const unsigned char* bytes, size_t length) {
  // The list stays sorted by length, which AcceptAt relies on to stop early. The bytes are not
  // copied, so they must live as long as the set.
  LongKeyword** slot = &node->longKeywords;
  for (; *slot && (*slot)->length <= length; slot = &(*slot)->next)
    if ((*slot)->length == length && std::memcmp((*slot)->bytes, bytes, length) == 0) return;
  LongKeyword* k = NewNode<LongKeyword>(&set->nodeStore);
  k->bytes = bytes;
  k->length = length;
  k->index = set->keywordCount;
  k->next = *slot;
  *slot = k;
}

}  // namespace

const char* KeywordSetAdd(KeywordSet* set, const char* bytes, size_t length) {
  if (length > static_cast<size_t>(INT_MAX)) return "memory exhausted";
  const unsigned char* text = reinterpret_cast<const unsigned char*>(bytes);
  TrieNode* node = set->root;
  const size_t pathStart = length > kKeywordTrieDepth ? length - kKeywordTrieDepth : 0;
  // Runs from the last byte to the first, as the search walks the text backwards. An empty keyword
  // takes no step and ends at the root; one longer than the trie enters only its tail.
  for (size_t i = length; i-- > pathStart;) {
    unsigned char c = set->translation ? set->translation[text[i]] : text[i];
    LabelNode* label = FindLabel(node->children, c);
    if (!label) {
      label = NewNode<LabelNode>(&set->nodeStore);
      label->label = c;
      label->child = NewNode<TrieNode>(&set->nodeStore);
      label->child->parent = node;
      label->child->depth = node->depth + 1;
      InsertLabel(&node->children, label);
    }
    node = label->child;
  }
  const unsigned char* copy = nullptr;
  // Long keywords need the copy to check the bytes outside the trie, the first ones for the
  // prefilter and for Boyer-Moore.
  if (pathStart > 0 || set->keywordCount < kPrefilterMaxKeywords) {
    unsigned char* translated = static_cast<unsigned char*>(obstack_alloc(&set->nodeStore, length + 1));
    for (size_t i = 0; i < length; ++i) translated[i] = set->translation ? set->translation[text[i]] : text[i];
    copy = translated;
  }
  // A repeated keyword leaves the node as it is, so the first index is reported, though the count
  // still rises.
  if (pathStart > 0)
    AddLongKeyword(set, node, copy, length);
  else if (!node->accepting)
    node->accepting = 2 * set->keywordCount + 1;
  if (set->keywordCount < kPrefilterMaxKeywords) {
    set->kept[set->keywordCount] = copy;
    set->keptLength[set->keywordCount] = length;
  }
  ++set->keywordCount;
  const int n = static_cast<int>(length);
  if (n < set->minLength) set->minLength = n;
  if (n > set->maxLength) set->maxLength = n;
  return nullptr;
}

namespace {

// Preparing and executing both ask this, so they agree on which tables are filled. Translated text
// needs the trie, because BoyerMooreVerify compares raw bytes; one keyword added twice counts as
// two and goes there as well.
bool UsesBoyerMoore(const KeywordSet* set) {
  return set->keywordCount == 1 && !set->translation;
}

// A skip cut to 255 is merely shorter than possible, so no hit is jumped over.
unsigned char ClampSkip(int skip) { return static_cast<unsigned char>(skip > 255 ? 255 : skip); }

// The shortest path from the root to an accepting node: the Commentz-Walter window.
int TrieMinLength(const KeywordSet* set) {
  return set->minLength < static_cast<int>(kKeywordTrieDepth) ? set->minLength : static_cast<int>(kKeywordTrieDepth);
}

void PrepareBoyerMoore(KeywordSet* set) {
  // The one keyword, kept whole for the prefilter.
  const int len = set->minLength;
  set->target = const_cast<unsigned char*>(set->kept[0]);
  // Later positions overwrite earlier ones, so each byte ends up with the distance from its last
  // occurrence to the end. For "abcab" a gets 1, b 0, c 2, and other bytes keep 5.
  for (int i = 0; i < len; ++i) set->delta[set->target[i]] = ClampSkip(len - (i + 1));
  // The distance from the last byte back to its previous occurrence, or the whole length without
  // one: 3 for "abcab".
  set->targetShift = len;
  for (int i = 0; i + 1 < len; ++i)
    if (set->target[i] == set->target[len - 1]) set->targetShift = len - (i + 1);
}

void PrepareCommentzWalter(KeywordSet* set) {
  const int minLength = TrieMinLength(set);
  TrieNode* last = set->root;
  // The chain grows at its end while it is walked, which gives breadth-first order: the failure
  // links of a node and of all shallower ones are ready when it is reached.
  for (TrieNode* node = set->root; node; node = node->nextInOrder) {
    node->shift = minLength;
    node->maxShift = minLength;
    ForEachLabel(node->children, [&](LabelNode* label) {
      // The depth is the byte's distance from the window's end, and the smallest wins. For "he"
      // and "she" the default is 2: 'e' gets 0, 'h' 1, and 's', at distance 2, stays at 2.
      if (node->depth < set->delta[label->label]) set->delta[label->label] = ClampSkip(node->depth);
      TrieNode* failure = node->failure;
      LabelNode* edge = nullptr;
      while (failure && !(edge = FindLabel(failure->children, label->label))) failure = failure->failure;
      label->child->failure = edge ? edge->child : set->root;
      last->nextInOrder = label->child;
      last = label->child;
    });
    // Each f stands for the tail of node's path. If node has a label that f lacks, a walk that
    // fails at f could succeed after moving by the difference in depth, so f may shift no further;
    // an accepting node lowers maxShift by the same measure, whatever the labels.
    for (TrieNode* f = node->failure; f; f = f->failure) {
      bool labelMissing = false;
      ForEachLabel(node->children, [&](LabelNode* label) {
        if (!labelMissing && !FindLabel(f->children, label->label)) labelMissing = true;
      });
      if (labelMissing && node->depth - f->depth < f->shift) f->shift = node->depth - f->depth;
      if (IsAccepting(node) && node->depth - f->depth < f->maxShift)
        f->maxShift = node->depth - f->depth;
    }
  }
  for (TrieNode* node = set->root->nextInOrder; node; node = node->nextInOrder) {
    if (node->parent->maxShift < node->maxShift) node->maxShift = node->parent->maxShift;
    if (node->maxShift < node->shift) node->shift = node->maxShift;
  }
  TrieNode* rootChild[256] = {};
  ForEachLabel(set->root->children, [&](LabelNode* label) { rootChild[label->label] = label->child; });
  // Up to here the tables are indexed by translated byte. Spreading them over raw bytes spares the
  // scan loops a translation; the copy is needed because set->delta is overwritten in place. With
  // case folding 'K' takes over the entries of 'k'.
  if (set->translation) {
    unsigned char delta[256];
    std::memcpy(delta, set->delta, sizeof delta);
    for (int b = 0; b < 256; ++b) {
      set->next[b] = rootChild[set->translation[b]];
      set->delta[b] = delta[set->translation[b]];
    }
  } else {
    std::memcpy(set->next, rootChild, sizeof rootChild);
  }
}

// Verifies a candidate whose last byte matched: tp is just behind it.
inline bool BoyerMooreVerify(const unsigned char* tp, const unsigned char* target, int len) {
  // The caller has matched tp[-1] through a zero skip, and has dealt with lengths 0 and 1 itself,
  // so tp[-2] belongs to the window.
  if (tp[-2] != target[len - 2]) return false;
  for (int i = 3; i <= len; ++i)
    if (tp[-i] != target[len - i]) return false;
  return true;
}

const unsigned char* BoyerMooreSearch(const KeywordSet* set, const unsigned char* text, size_t size) {
  const size_t len = static_cast<size_t>(set->minLength);
  if (len == 0) return text;
  if (len > size) return nullptr;
  if (len == 1) {
    const char* t = reinterpret_cast<const char*>(text);
    return reinterpret_cast<const unsigned char*>(FindByte(t, t + size, static_cast<char>(set->target[0])));
  }
  const unsigned char* delta = set->delta;
  const unsigned char* target = set->target;
  const unsigned char* const end = text + size;
  const size_t shift = static_cast<size_t>(set->targetShift);
  const unsigned char* tp = text + len;
  size_t d;
  if (size > 12 * len) {
    // A round makes at most ten skips of at most len bytes, so from fastEnd tp gets no further
    // than end - len and needs no bounds check.
    const unsigned char* const fastEnd = end - 11 * len;
    while (tp <= fastEnd) {
      d = delta[tp[-1]]; tp += d;
      d = delta[tp[-1]]; tp += d;
      // A zero skip leaves tp where it is, so the skips after it are zero too and testing now and
      // then is enough.
      if (d == 0) goto candidate;
      d = delta[tp[-1]]; tp += d;
      d = delta[tp[-1]]; tp += d;
      d = delta[tp[-1]]; tp += d;
      if (d == 0) goto candidate;
      d = delta[tp[-1]]; tp += d;
      d = delta[tp[-1]]; tp += d;
      d = delta[tp[-1]]; tp += d;
      if (d == 0) goto candidate;
      d = delta[tp[-1]]; tp += d;
      d = delta[tp[-1]]; tp += d;
      continue;
    candidate:
      if (BoyerMooreVerify(tp, target, static_cast<int>(len))) return tp - len;
      tp += shift;
    }
  }
  d = delta[tp[-1]];
  while (d <= static_cast<size_t>(end - tp)) {
    tp += d;
    d = delta[tp[-1]];
    if (d != 0) continue;
    if (BoyerMooreVerify(tp, target, static_cast<int>(len))) return tp - len;
    // Goes through the loop's bounds test before tp moves.
    d = shift;
  }
  return nullptr;
}

// A keyword found: where it starts, which one, how long.
struct Hit {
  const unsigned char* start;
  size_t index;
  size_t length;
};

// Offers accept() the keywords that end at the node reached at beg, shorter ones first: the
// node's own, then the long ones whose bytes before the trie's path are there too.
template <typename Accept>
void AcceptAt(const KeywordSet* set, const unsigned char* text, const unsigned char* beg,
              const TrieNode* node, Accept& accept) {
  if (node->accepting) accept(Hit{beg, node->accepting / 2, static_cast<size_t>(node->depth)});
  for (const LongKeyword* k = node->longKeywords; k; k = k->next) {
    const size_t before = k->length - kKeywordTrieDepth;
    // Too close to the start of the text; the keywords behind it in the list are at least as long.
    if (static_cast<size_t>(beg - text) < before) break;
    const unsigned char* start = beg - before;
    size_t i = 0;
    if (set->translation)
      while (i < before && set->translation[start[i]] == k->bytes[i]) ++i;
    else
      while (i < before && start[i] == k->bytes[i]) ++i;
    if (i == before) accept(Hit{start, k->index, k->length});
  }
}

// Walks the trie backwards from the root child reached at end[-1]; every keyword found on the
// way is offered to accept(). Returns the shift of the last node.
template <typename Accept>
int WalkBack(const KeywordSet* set, const unsigned char* text, const unsigned char* end,
             TrieNode* node, Accept&& accept) {
  // A walk offers its hits with ever earlier starts, so a callback that overwrites ends up with
  // the longest of them.
  const unsigned char* beg = end - 1;
  if (IsAccepting(node)) AcceptAt(set, text, beg, node, accept);
  while (beg > text) {
    unsigned char c = *--beg;
    if (set->translation) c = set->translation[c];
    LabelNode* label = FindLabel(node->children, c);
    if (!label) break;
    node = label->child;
    if (IsAccepting(node)) AcceptAt(set, text, beg, node, accept);
  }
  return node->shift;
}

bool CommentzWalterSearch(const KeywordSet* set, const unsigned char* text, size_t size, Hit* found) {
  if (size < static_cast<size_t>(set->minLength)) return false;
  const size_t minLength = static_cast<size_t>(TrieMinLength(set));
  const unsigned char* delta = set->delta;
  const unsigned char* lim = text + size;
  // A quick round moves by three skips of at most minLength each, so end stays inside the text;
  // null when the text is too short for that.
  const unsigned char* const quickEnd = size >= 4 * minLength ? lim - 4 * minLength : nullptr;
  const unsigned char* end = text;
  const unsigned char* mch = nullptr;
  Hit accepted = {};
  size_t d = minLength;
  auto remember = [&](const Hit& hit) {
    mch = hit.start;
    accepted = hit;
  };
  // The empty keyword matches at the start; a longer one may start there too.
  if (minLength == 0) remember(Hit{text, set->root->accepting / 2, 0});
  while (!mch && static_cast<size_t>(lim - end) >= d) {
    if (quickEnd && end <= quickEnd) {
      // end points at the window's last byte during the quick loop, and just behind it elsewhere.
      end += d - 1;
      while ((d = delta[*end]) != 0 && end < quickEnd) {
        end += d;
        end += delta[*end];
        end += delta[*end];
      }
      ++end;
    } else {
      end += d;
      d = delta[end[-1]];
    }
    if (d != 0) continue;
    // next is not null here: without an empty keyword, only the root's labels have a skip of 0.
    d = static_cast<size_t>(WalkBack(set, text, end, set->next[end[-1]], remember));
    if (mch) break;
  }
  if (!mch) return false;

  // A hit is known; look for the longest one starting at or before it.
  for (;;) {
    // Nothing that starts at or before mch can end behind mch + maxLength, so the text after that
    // needs no look.
    if (static_cast<size_t>(lim - mch) > static_cast<size_t>(set->maxLength))
      lim = mch + set->maxLength;
    const unsigned char* earlier = nullptr;
    auto rememberEarlier = [&](const Hit& hit) {
      if (hit.start <= mch) {
        earlier = hit.start;
        accepted = hit;
      }
    };
    d = 1;
    while (static_cast<size_t>(lim - end) >= d) {
      end += d;
      if ((d = delta[end[-1]]) != 0) continue;
      TrieNode* child = set->next[end[-1]];
      // Happens only with an empty keyword in the set, which makes every skip 0. It makes the
      // shift of a walk 0 as well, raised to 1 below so that the loop moves on.
      if (!child) {
        d = 1;
        continue;
      }
      d = static_cast<size_t>(WalkBack(set, text, end, child, rememberEarlier));
      if (earlier) break;
      if (d == 0) d = 1;
    }
    if (!earlier) break;
    mch = earlier;
  }
  *found = accepted;
  return true;
}

}  // namespace

const char* KeywordSetPrepare(KeywordSet* set) {
  if (set->keywordCount == 0) return "no keywords";
  // The defaults go in first, since the routines below only replace the entries of bytes found in
  // keywords.
  std::memset(set->delta, ClampSkip(UsesBoyerMoore(set) ? set->minLength : TrieMinLength(set)), sizeof set->delta);
  if (UsesBoyerMoore(set))
    PrepareBoyerMoore(set);
  else
    PrepareCommentzWalter(set);
  KeywordPrefilterPrepare(&set->prefilter, set->kept, set->keptLength, set->keywordCount,
                          set->translation, set->nibbleTables);
  return nullptr;
}

const char* KeywordSetExecute(KeywordSet* set, const char* text, size_t size, KeywordMatch* match) {
  const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
  size_t index = 0, length = 0;
  const unsigned char* from;
  // A hit from the prefilter is final; otherwise only the text from its coverage limit on is
  // searched. Boyer-Moore sets no index, as its set has a single keyword.
  const unsigned char* hit = KeywordPrefilterSearch(&set->prefilter, t, size, &index, &length, &from);
  if (!hit && UsesBoyerMoore(set)) {
    hit = BoyerMooreSearch(set, from, static_cast<size_t>(t + size - from));
    length = static_cast<size_t>(set->minLength);
  } else if (!hit) {
    // No keyword starts before from.
    Hit found;
    if (CommentzWalterSearch(set, from, static_cast<size_t>(t + size - from), &found)) {
      hit = found.start;
      index = found.index;
      length = found.length;
    }
  }
  if (!hit) return nullptr;
  if (match) {
    match->index = index;
    match->offset = static_cast<size_t>(hit - t);
    match->length = length;
  }
  return reinterpret_cast<const char*>(hit);
}

void KeywordSetFree(KeywordSet* set) {
  if (!set) return;
  // A null object releases all chunks, and with them nodes and keyword copies. The obstack's
  // header is inside the set, so the set goes last; the translation table is not owned and stays.
  obstack_free(&set->nodeStore, nullptr);
  EngineFree(set);
}
