#pragma once
// The product guide and the company pages as data: one table per kind of page, one row per
// window, holding everything about that window (its name, how it sits in the frame, its
// content). The window builders turn a row into a window, so a new page is a new row. Positions
// and sizes are twips (left, top, width, height inside the page); texts are UTF-8 and shown
// exactly as written, blanks included. Nothing here depends on the toolkit.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/box.h"

namespace hygro::pages {

using ui::Box;

// How a page's window sits in the frame and what its activation does to the Edit menu.
struct PageTraits {
    bool minimisable = false;
    bool disablesEditOnActivate = true;    // every page but two disables it when activated
    bool enablesEditOnDeactivate = false;  // one page enables it when the user leaves it
};

struct Rgb {
    int red = 0, green = 0, blue = 0;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kPaleYellow{255, 255, 192};

// What a mouse button does to the page when it acts on an element (or on the background).
enum class Closes {
    No,
    OnClick,  // the page hides on a click: the left button released over the element
    OnPress,  // the page hides already on the press of any mouse button
};

enum class Align { Left, Centre };

// A link text: a click opens the page `opens`.
struct Link {
    std::string_view objectName;
    std::string_view text;
    std::string_view opens;
    Box box;
    Align align = Align::Left;
};

struct CategoryPage {
    std::string_view name;
    PageTraits traits;
    std::string_view caption;
    int width = 0, height = 0;
    std::string_view description;
    Box descriptionBox;
    double linkPointSize = 10.5;
    std::vector<Link> links;
};

// A photograph read by bare file name from the working directory; its box has the picture's
// size (15 twips per pixel).
struct Photo {
    std::string_view file;
    Box box;
    Closes closes = Closes::OnClick;
};

// A black "Century Gothic" semi-bold caption.
struct Caption {
    std::string_view text;
    Box box;
    double pointSize = 9.75;
    Align align = Align::Centre;
    Closes closes = Closes::OnClick;
};

enum class LineFont { Default, SmallGothic };  // SmallGothic: "Century Gothic" 7.5 pt

struct ContactLine {
    std::string_view text;
    Box box;
    Closes closes = Closes::OnClick;
    LineFont font = LineFont::Default;
};

// The red contact block at the bottom of a picture page.
struct ContactBlock {
    ContactLine leadIn;
    ContactLine supplier;
    std::array<std::string_view, 3> lines;  // the three-line contact field
    Box fieldBox;
    Closes fieldCloses = Closes::No;
};

enum class Advice { A, B };

struct PicturePage {
    std::string_view name;
    PageTraits traits;
    std::string_view caption;
    int width = 0, height = 0;
    Rgb background = kWhite;
    Closes backgroundCloses = Closes::OnClick;
    Advice advice = Advice::A;
    std::vector<Photo> photos;
    std::vector<Caption> captions;
    ContactBlock contact;
    std::optional<Box> print;
    // Only the process page, which is its own category page, has a description and links.
    std::string_view description;
    Box descriptionBox;
    double linkPointSize = 10.5;
    std::vector<Link> links;
};

struct TextPage {
    std::string_view name;
    PageTraits traits;
    std::string_view caption;
    int width = 0, height = 0;
    std::vector<std::string_view> lines;  // shown one per line, the text ending with a line break
    Box field;
    Box print;
    Closes backgroundCloses = Closes::OnClick;
    bool fieldClosesOnFocus = false;  // the page hides as soon as the user moves into the text
};

std::span<const CategoryPage> CategoryPages();
std::span<const PicturePage> PicturePages();
std::span<const TextPage> TextPages();

// The colour-depth advice, shown once per run by the first picture page created.
std::string_view AdviceText(Advice advice);

// A line of the company pages' address blocks.
struct AddressLine {
    std::string_view text;
    int left = 0, top = 0;
    bool bold = false;
};

// The maker's page `OmbrixInc`.
struct MakerPage {
    std::string_view name;
    PageTraits traits;
    std::string_view caption;
    int width = 0, height = 0;
    Rgb background;
    std::vector<std::string_view> presentation;  // four lines
    std::vector<std::string_view> address;       // four lines
    std::vector<std::string_view> telephone;     // three lines: "Tel: ", "Fax: ", "e-mail: "
    std::string_view salesLink;
};
const MakerPage& Maker();

// The affiliate's page `Company`.
struct AffiliatePage {
    std::string_view name;
    PageTraits traits;
    std::string_view caption;
    int width = 0, height = 0;
    Rgb background;
    std::vector<std::string_view> presentation;  // five lines
    std::string_view offer;                      // one paragraph
    std::vector<AddressLine> headOffice;         // left column, top to bottom
    std::vector<AddressLine> branchOffice;       // right column, top to bottom
};
const AffiliatePage& Affiliate();

// The version box `Version`.
struct VersionBox {
    std::string_view name;
    PageTraits traits;
    std::string_view caption;
    int width = 0, height = 0;
    Rgb background;
    std::string_view line;
};
const VersionBox& Version();

// The lines joined by line breaks, with a line break after the last one.
std::string JoinLines(std::span<const std::string_view> lines);

}  // namespace hygro::pages
