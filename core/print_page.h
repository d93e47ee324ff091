#pragma once
// A printed text page described as data: lines from the top, each either text (plain or bold)
// or an empty line. One renderer in ui/ puts such a page on the printer or into a PDF.

#include <string>
#include <vector>

namespace hygro {

struct PrintLine {
    std::string text;  // empty for an empty line
    bool bold = false;

    bool operator==(const PrintLine&) const = default;
};

struct PrintPage {
    int topTwips = 1000;  // first line, below the top of the printable area
    int column = 20;      // text starts at this character column (column 1 is the left margin)
    std::vector<PrintLine> lines;

    // A heading: bold text followed by one empty line.
    void heading(const std::string& text) {
        lines.push_back({text, true});
        lines.push_back({});
    }
    void line(const std::string& text) { lines.push_back({text, false}); }
    // A gap between groups: two empty lines.
    void gap() {
        lines.push_back({});
        lines.push_back({});
    }
};

}  // namespace hygro
