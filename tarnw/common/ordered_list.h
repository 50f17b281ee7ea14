// An object list kept in the order of a comparison function, and the comparison of
// viewer threads by the file names of their paths. Portable.
#pragma once
#include <cstddef>
#include <list>
#include <string>

template <class T>
class COrderedObList {
 public:
  using Compare = int (*)(const T* a, const T* b);
  using const_iterator = typename std::list<T*>::const_iterator;

  explicit COrderedObList(Compare compare) : m_compare(compare) {}

  // Inserts before the first element that the new one does not sort after, so equal
  // elements keep the newest first.
  void Add(T* object) {
    auto it = m_items.begin();
    while (it != m_items.end() && m_compare(object, *it) > 0) ++it;
    m_items.insert(it, object);
  }
  // Removes the first occurrence; false when the object is not listed.
  bool Remove(const T* object) {
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
      if (*it == object) {
        m_items.erase(it);
        return true;
      }
    }
    return false;
  }
  T* RemoveHead() {
    T* head = m_items.front();
    m_items.pop_front();
    return head;
  }
  void RemoveAll() { m_items.clear(); }
  bool IsEmpty() const { return m_items.empty(); }
  size_t GetCount() const { return m_items.size(); }
  const_iterator begin() const { return m_items.begin(); }
  const_iterator end() const { return m_items.end(); }

 private:
  Compare m_compare;
  std::list<T*> m_items;
};

// The text after the last '\' of a path, or the empty text when it has none.
std::string FileNamePart(const std::string& path);
// Compares the file-name parts byte by byte as unsigned characters: -1, 0 or 1.
int CompareFileNames(const std::string& pathA, const std::string& pathB);

// Orders viewer threads (anything with a path in m_strPath) by file name.
template <class T>
int CompareViewerNames(const T* a, const T* b) {
  return CompareFileNames(a->m_strPath, b->m_strPath);
}
