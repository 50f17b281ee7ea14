// Lays plain text out on pages of a fixed number of lines: breaks at line ends, wraps a
// line wider than the page at its last blank that fits (inside a word when none does).
// Every character of the range lands on exactly one page. The text is UTF-16. Portable.
#pragma once
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

struct TextPageLine {
  size_t start;   // offset into the text
  size_t length;  // without the line break
};

struct TextPage {
  std::vector<TextPageLine> lines;
  size_t next;  // where the next page starts; the range's end when all is placed
};

// How many leading characters of a line fit into the page's width (any count; 0 allowed).
using FitFunction = std::function<size_t(std::u16string_view line)>;

// Lays out text[start, end) onto one page of at most maxLines lines (at least one line is
// always placed, so every page makes progress).
TextPage LayoutTextPage(std::u16string_view text, size_t start, size_t end, int maxLines,
                        const FitFunction& fit);
