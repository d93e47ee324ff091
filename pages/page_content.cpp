/*
 * Supplies the fixed wording, geometry and mouse behaviour of the guide's windows as constant
 * tables, which the page builders read and never change. Each accessor fills a function-local
 * static on its first call and from then on hands out a span or reference to that same data. The
 * tables are tied together by name: the target in a link is the name of a row in another table, so
 * renaming a page means changing the links to it as well. Texts used by several rows are constants
 * at the top, and JoinLines turns a list of lines into the one string that a text field takes.
 */
#include "pages/page_content.h"

#include <string>

namespace hygro::pages {
namespace {

// The maker page takes the orange and the version box the blue. Backgrounds used in more than one
// place, white and pale yellow, are in the header.
constexpr Rgb kLightOrange{255, 192, 128};
constexpr Rgb kLightBlue{128, 128, 255};

// In twips, as are the other measures: at 15 twips to the pixel this is 21 pixels. The picture and
// text rows use it. The builders of the two company pages write their own button boxes, so a
// change here does not reach them.
constexpr int kPrintHeight = 315;
// The picture pages' Print buttons carry no width of their own in the layout; this is the
// narrow one of the text pages.
constexpr int kPrintWidth = 690;

// Shared by the Impedance and AlOx category pages. An edit changes both, and a longer text has to
// fit both description boxes, which are 612 and 615 twips high.
constexpr std::string_view kRugged =
    "Rugged, industrial measurement instruments for reliable dewpoint/moisture analysis in a wide "
    "variety of industrial applications.";

// The maker's contact lines, also on its own page.
constexpr std::string_view kMakerTel = "Tel: +1 603 555 0142";
constexpr std::string_view kMakerFax = "Fax: +1 603 555 0143";
constexpr std::string_view kMakerMail = "e-mail: info@example.com";

// The affiliate's numbers in international form, for the contact blocks of HydrProd and Process.
// The Company page writes the same numbers in national form in its own rows, so a changed number
// has to be edited in both places.
constexpr std::string_view kAffiliateTel = "Tel: +44 1632 960412";
constexpr std::string_view kAffiliateFax = "Fax: +44 1632 960413";
constexpr std::string_view kAffiliateMail = "e-mail: sales@example.org";
// The address on a single line for the contact blocks. The Company page does not use it: there the
// address is split into one row per line.
constexpr std::string_view kAffiliateAddress =
    "Tarvane Instruments Ltd, 12 Quillmoor Road, Brackenholt ZZ9 4QT, UK";

// For the narrow pages CoolProd and CalProd, whose boxes are 420 twips high and so have room for
// two lines of text.
constexpr std::string_view kMakerLeadIn =
    "For specifications and information on these products, please contact";
// Same words with a leading blank, which is kept on screen. Only makerWide uses it, in the small
// font and in a box 240 twips high, so it has to stay on one line.
constexpr std::string_view kMakerLeadInSmall =
    " For specifications and information on these products, please contact";
constexpr std::string_view kMakerSupplier = "Ombrix Instruments, Inc at:";

}  // namespace

// The tables are arrays, so each row is built in place once. A vector would copy the rows out of
// a temporary list, whose destruction on the exception path the optimiser then reports as a use
// of uninitialised vectors inside the rows.
std::span<const CategoryPage> CategoryPages() {
    // Rows are filled by position, in the order of the fields in CategoryPage, so a field added in
    // the middle of that struct shifts the values after it in every row. Only the traits are
    // named, and those not named keep their defaults: {.minimisable = true} still disables the
    // Edit menu on activation. The third string of a link is its target: "ImpProd" is a row of
    // PicturePages, "ImpFeat" a row of TextPages.
    static const CategoryPage pages[]{
        {"Impedance",
         {.minimisable = true},
         "Ceramic",
         6090,
         2640,
         kRugged,
         {360, 360, 5772, 612},
         10.5,
         {{"ProductsLink", "Products", "ImpProd", {360, 1440, 1035, 375}},
          {"FeaturesLink", "Features", "ImpFeat", {2520, 1440, 975, 375}},
          {"ApplicationsLink", "Applications", "ImpAppl", {4440, 1440, 1590, 375}}}},
        {"CoolMirror",
         {.minimisable = true, .enablesEditOnDeactivate = true},
         "Optical",
         6165,
         2340,
         "Precision over the complete humidity range in critical measurement and control "
         "applications.",
         {240, 360, 5652, 492},
         10.5,
         {{"ProductsLink", "Products", "CoolProd", {450, 1455, 1050, 375}},
          {"FeaturesLink", "Features", "CoolFeat", {2475, 1440, 915, 375}},
          {"ApplicationsLink", "Applications", "CoolAppl", {4275, 1425, 1365, 375}}}},
        // There is no aluminium-oxide applications page: the ceramic one serves both.
        {"AlOx",
         {.minimisable = true, .disablesEditOnActivate = false},
         "Aluminum Oxide",
         6195,
         2130,
         kRugged,
         {375, 75, 5775, 615},
         10.5,
         {{"ProductsLink", "Products", "AlOxProd", {375, 1155, 1035, 375}},
          {"FeaturesLink", "Features", "AlOxFeat", {2535, 1155, 975, 375}},
          {"ApplicationsLink", "Applications", "ImpAppl", {4455, 1155, 1590, 375}}}},
        {"Hydrocarbon",
         {.minimisable = true},
         "Hydrocarbon Dewpointmeter",
         6465,
         2340,
         "Fundamental cooled surface for automatic, on-line analysis of condensate formation "
         "temperature of natural gas.",
         {240, 240, 5892, 492},
         10.5,
         {{"ProductsLink", "Product", "HydrProd", {600, 1275, 765, 255}},
          {"FeaturesLink", "Features", "HydrFeat", {2550, 1275, 975, 315}},
          {"ApplicationsLink",
           "Applications",
           "HydrAppl",
           {4440, 1275, 1515, 375},
           Align::Centre}}},
        {"Calibration",
         {.minimisable = true},
         "Calibration and Calibration Systems",
         5250,
         1725,
         "Custom configured systems for humidity calibration and generation",
         {300, 240, 4815, 300},
         11.25,
         {{"ProductsLink", "Products", "CalProd", {525, 900, 945, 270}, Align::Centre},
          {"FeaturesLink", "Features", "CalFeat", {2025, 900, 915, 270}},
          {"ApplicationsLink", "Applications", "CalAppl", {3375, 900, 1380, 270}}}},
    };
    // The length comes from the array's type, so a new row is counted without a number to update.
    // The array lives until the program ends, so the span and the texts in it may be kept.
    return pages;
}

// Each caption is placed over its photograph by hand. On ImpProd the first caption starts at 120
// and is 285 high, so it ends at 405, one pixel above the photograph at 420, with the same left
// edge and width. On CalProd the captions are wider than the narrow photograph but share its
// middle: 345 + 750 and 600 + 495 both give 1095. Moving or resizing a photograph means working
// out its caption again.
std::span<const PicturePage> PicturePages() {
    // The maker's block on the wide pages: the lead-in in small "Century Gothic" on one line.
    const auto makerWide = [](int left, int top, Box field, Closes lines, Closes fieldCloses) {
        // Places both text lines from one corner. With top 5445, as on ImpProd, the lead-in covers
        // 5445 to 5685 and the supplier line starts at 5700, one pixel lower. The contact field is
        // not derived from the corner: its box comes from the caller and has to start below the
        // supplier line's end, here 5940 against a field at 5970. `lines` sets the mouse behaviour
        // of both text lines, `fieldCloses` that of the field alone.
        return ContactBlock{
            {kMakerLeadInSmall, {left, top, 8000, 240}, lines, LineFont::SmallGothic},
            {kMakerSupplier, {left, top + 255, 3000, 240}, lines},
            {kMakerTel, kMakerFax, kMakerMail},
            field,
            fieldCloses};
    };
    // A positional row cannot skip a field, so defaults such as kWhite, or 9.75 and Align::Centre
    // in a caption, are written out wherever a later value differs. Fields left off at the end
    // take their defaults, which gives the pages other than Process an empty description and no
    // links. The Print box has to be spelled Box{...}, because four bare numbers in braces do not
    // initialise an optional; std::nullopt means the page has no button.
    static const PicturePage pages[]{
        {"ImpProd",
         {},
         "Products",
         8700,
         6780,
         kWhite,
         Closes::OnPress,
         Advice::A,
         {{"imp_prod_1.bmp", {210, 420, 2730, 2250}},
          {"imp_prod_2.bmp", {3150, 420, 1920, 2250}},
          {"imp_prod_3.bmp", {5280, 420, 3210, 2250}},
          {"imp_prod_4.bmp", {1125, 3090, 2250, 2250}},
          {"imp_prod_5.bmp", {4500, 3090, 3060, 2250}}},
         {{"OC-210", {210, 120, 2730, 285}},
          {"OC-215P", {3150, 120, 1920, 285}},
          {"OC-230", {5280, 120, 3210, 285}},
          {"OC-240", {1125, 2790, 2250, 285}},
          {"OC-260", {4500, 2790, 3060, 285}}},
         makerWide(210, 5445, {210, 5970, 3600, 660}, Closes::OnClick, Closes::No),
         Box{7875, 6375, kPrintWidth, kPrintHeight}},
        {"CoolProd",
         {},
         "Products",
         5250,
         4185,
         kWhite,
         Closes::OnClick,
         Advice::A,
         {{"cool_prod_1.bmp", {600, 345, 1725, 2250}},
          {"cool_prod_2.bmp", {2925, 345, 1725, 2250}}},
         {{"OM-410", {600, 60, 1725, 285}, 9.75, Align::Centre, Closes::No},
          {"OM-420P", {2925, 60, 1725, 285}, 9.75, Align::Centre, Closes::No}},
         // The narrow page wraps the lead-in over two lines.
         {{kMakerLeadIn, {150, 2655, 4950, 420}},
          {kMakerSupplier, {150, 3075, 3000, 240}},
          {kMakerTel, kMakerFax, kMakerMail},
          {150, 3330, 3000, 660},
          Closes::OnClick},
         Box{4350, 3750, kPrintWidth, kPrintHeight}},
        {"AlOxProd",
         {.disablesEditOnActivate = false},
         "Products",
         7245,
         4935,
         kWhite,
         Closes::OnClick,
         Advice::A,
         {{"alox_prod_1.bmp", {300, 420, 3210, 2250}},
          {"alox_prod_2.bmp", {3810, 420, 3105, 2250}}},
         {{"OA-310", {300, 120, 3210, 285}}, {"OA-320P", {3810, 120, 3105, 285}}},
         makerWide(300, 2835, {300, 3375, 3600, 660}, Closes::OnClick, Closes::No),
         Box{6150, 4425, kPrintWidth, kPrintHeight}},
        {"HydrProd",
         {},
         "Product",
         6555,
         4605,
         kWhite,
         Closes::OnClick,
         Advice::B,
         {{"hydr_prod_1.bmp", {270, 720, 3150, 2250}},
          {"hydr_prod_2.bmp", {3690, 720, 2595, 2250}}},
         {{"TH-700 Hydrocarbon Dewpointmeter",
           {0, 60, 6555, 300},
           11.25,
           Align::Centre,
           Closes::No},
          {"Control Unit", {270, 420, 3150, 285}, 9.75, Align::Centre, Closes::No},
          {"Sampling System", {3690, 420, 2595, 285}, 9.75, Align::Centre, Closes::No}},
         {{"This product is available from our UK affiliate:", {270, 3060, 6000, 240}},
          {kAffiliateAddress, {270, 3300, 6150, 240}},
          {kAffiliateTel, kAffiliateFax, kAffiliateMail},
          {270, 3555, 3000, 660},
          Closes::OnClick},
         Box{5700, 4200, kPrintWidth, kPrintHeight}},
        {"CalProd",
         {},
         "Products",
         5610,
         5025,
         kWhite,
         Closes::OnClick,
         Advice::B,
         {{"cal_prod_1.bmp", {600, 555, 990, 3000}}, {"cal_prod_2.bmp", {2400, 1155, 2730, 2250}}},
         {{"Calibration ", {345, 60, 1500, 240}},
          {"System", {345, 300, 1500, 240}},
          {"OG-560", {2400, 855, 2730, 285}}},
         {{kMakerLeadIn, {150, 3615, 5310, 420}},
          {kMakerSupplier, {150, 4035, 3000, 240}},
          {kMakerTel, kMakerFax, kMakerMail},
          {150, 4290, 3000, 660},
          Closes::OnClick},
         Box{4650, 4500, kPrintWidth, kPrintHeight}},
        // The process page is a category page and a picture page in one; it has no Print button.
        {"Process",
         {.minimisable = true},
         "Process Moisture Analysers",
         6435,
         4575,
         kPaleYellow,
         Closes::No,
         Advice::B,
         {{"process_1.bmp", {360, 960, 2955, 2250}}},
         {{"TP-900", {360, 645, 2955, 285}, 9.75, Align::Left, Closes::No}},
         {{"These products are available from our UK affiliate:",
           {360, 3330, 5700, 240},
           Closes::No},
          {kAffiliateAddress, {360, 3570, 6000, 240}, Closes::No},
          {kAffiliateTel, kAffiliateFax, kAffiliateMail},
          {360, 3825, 3000, 660},
          Closes::OnClick},
         std::nullopt,
         "Heavy duty industrial hygrometer systems for on-line measurement of moisture in natural "
         "and petrochemical gases.",
         {360, 120, 5772, 492},
         10.5,
         {{"FeaturesLink", "Features", "ProcFeat", {3525, 2025, 1095, 315}, Align::Centre},
          {"ApplicationsLink",
           "Applications",
           "ProcAppl",
           {4725, 2025, 1470, 315},
           Align::Centre}}},
    };
    return pages;
}

// The empty traits in these rows mean a window that cannot be minimised, that disables the Edit
// menu when activated and does not enable it when left. ImpAppl is opened from both the Impedance
// and the AlOx page, so its text has to suit both.
std::span<const TextPage> TextPages() {
    // Line breaks are chosen by hand: a sentence too long for its field continues in the next
    // entry, as "contractual" and " specifications." do in HydrAppl. Leading blanks and entries
    // made only of blanks are part of the layout. The Print box is absolute: on ImpFeat the button
    // runs from 1350 to 1665 in a page 1710 high, so a new page height means moving the button
    // too. The last value is true for ImpAppl alone, which hides once the focus enters its text.
    static const TextPage pages[]{
        {"ImpFeat",
         {},
         "Features",
         5145,
         1710,
         {"Transmitter, On-line or Portable.",
          "Ceramic Moisture Sensor - Fast, stable and resilient.",
          "Fully field interchangeable sensors to maintain traceable calibration.",
          "-100 degC to +20 degC dp (13ppbV to 23,000 ppmV) range capability.",
          "Operating pressure range up to 5000 psig."},
         {150, 240, 4932, 1092},
         {4125, 1350, 690, kPrintHeight},
         Closes::OnPress,
         false},
        {"ImpAppl",
         {},
         "Applications",
         4095,
         3585,
         {"Compressed air dryer control and quality monitoring.", "High purity industrial gases.",
          "HV switchgear quench gases.", "Polymer chip drying.", "Pipeline drying.",
          "Natural gas processing and transmission.", "Glove boxes.",
          "Electricity generator set hydrogen coolant.",
          "Petrochemical refinery reformer recycle gas.", "Heat treatment furnaces.",
          "Refrigerant gases.", "Leak detection.", "Instrument air.", "Coating Processes.",
          "and many, many more.........."},
         {120, 120, 3855, 3015},
         {3225, 3150, 765, kPrintHeight},
         Closes::OnPress,
         true},
        {"CoolFeat",
         {},
         "Features",
         4200,
         1965,
         {"Fundamental measurement principle.",
          "Highest possible accuracy and calibration stability.  ",
          "Automatic, continuous measurement.", "-90 to +85 degC dewpoint range capability. ",
          "Proven record as transfer standard.",
          "Dewpoint, RH and moisture content display options.", "    ", " "},
         {120, 240, 3852, 1332},
         {3300, 1575, 765, kPrintHeight},
         Closes::OnClick,
         false},
        {"CoolAppl",
         {},
         "Applications",
         3495,
         2310,
         {" Calibration reference.", " Critical process humidity control.",
          " Fluid bed dryer control.", " Environmental test chambers.",
          " Critical research analysis.", " Exhaust emissions testing.",
          " Performance testing of absorbent materials.", " Aero engine acoustic testing.",
          " and many, many more...........", "      "},
         {240, 120, 5172, 1812},
         {2700, 1875, 690, kPrintHeight},
         Closes::OnClick,
         false},
        {"AlOxFeat",
         {},
         "Features",
         4980,
         1500,
         {"On-line or Portable.", "Aluminum Oxide Moisture Sensor - Fast, stable and resilient.",
          "Fully field interchangeable sensors to maintain traceable calibration.",
          "-80 degC to +20 degC dp (0.5 to 23,000 ppmV) range capability.",
          "Operating pressure range up to 5000 psig."},
         {150, 150, 4932, 1092},
         {3975, 1125, 690, kPrintHeight},
         Closes::OnPress,
         false},
        {"HydrFeat",
         {},
         "Features",
         4770,
         1650,
         {" Reliable, maintenance free operation.", " Precision and repeatability.",
          " Full CENELEC Certification.", " The industry standard.",
          " Combined water/hydrocarbon dewpoint version available."},
         {240, 120, 4332, 1092},
         {3900, 1275, 765, kPrintHeight},
         Closes::OnClick,
         false},
        {"HydrAppl",
         {},
         "Applications",
         4890,
         1140,
         {" Monitoring & control of hydrocarbon dewpoint reduction plant.",
          " Gas quality measurement to ensure compliance with contractual", " specifications."},
         {120, 120, 4692, 612},
         {3975, 750, 765, kPrintHeight},
         Closes::OnClick,
         false},
        {"CalFeat",
         {},
         "Features",
         4860,
         1815,
         {" Manually or computer controlled.", " Cooled mirror precision and wide operation range.",
          " High accuracy - traceable to NIST.",
          " Choice of relative humidity, dewpoint or absolute humidity.",
          " Temperature controlled environments for RH calibrations."},
         {375, 240, 4332, 1092},
         {3900, 1425, 765, kPrintHeight},
         Closes::OnClick,
         false},
        {"CalAppl",
         {},
         "Applications",
         5280,
         2610,
         {"       ", " Calibration of Ombrix Instruments and other manufacturers' hygrometers",
          " including:", "   -All types of moisture analyzer & dewpointmeter.",
          "   -Electronic RH devices.", "   -Psychrometers.",
          "   -Thermohygrographs and humidistats.",
          " Generators for product & materials research under controlled ",
          " humidity conditions."},
         {150, 150, 4965, 1935},
         {4350, 2175, 765, kPrintHeight},
         Closes::OnClick,
         false},
        {"ProcFeat",
         {},
         "Features",
         5325,
         1305,
         {" Customer tailored packages.", " Sample conditioning systems designed to application.",
          " Ceramic moisture sensor provides field interchange, re-calibration and ",
          " unrivalled resilience to chemical attack.", " Full CENELEC Certification."},
         {120, 120, 5052, 972},
         {4500, 900, 690, kPrintHeight},
         Closes::OnClick,
         false},
        {"ProcAppl",
         {},
         "Applications",
         5730,
         1200,
         {" Monitoring and control of glycol dehydration plant for natural gas.",
          " Natural gas quality measurements to ensure compliance with contractual",
          " specifications and to avoid hydrate formation."},
         {120, 120, 5532, 732},
         {4800, 750, 765, kPrintHeight},
         Closes::OnClick,
         false},
    };
    return pages;
}

// The two wordings differ only in the blanks before "for": two in A, one in B. As the advice
// appears once per run, the picture page opened first decides which is seen: ImpProd, CoolProd and
// AlOxProd carry A, the others B.
std::string_view AdviceText(Advice advice) {
    // Whatever is not A gets the second text, so a new enumerator would silently show B until it
    // has a branch here.
    return advice == Advice::A ? "To view pictures of the products, select monitor to high colour "
                                 "(16 bit)  for best resolution."
                               : "To view pictures of the products, select monitor to high colour "
                                 "(16 bit) for best resolution.";
}

// The contact lines are the same constants as in the picture pages' blocks, so the maker's details
// change everywhere at once. The presentation is broken into lines by hand to suit its field. Only
// the wording of the sales link is kept here; its target, the Company page, is set in
// BuildMakerPage.
const MakerPage& Maker() {
    static const MakerPage page{
        "OmbrixInc",
        {},
        "Ombrix Instruments Inc.",
        6825,
        4200,
        kLightOrange,
        {"Ombrix Instruments Inc. is a member of the Meridale Technology",
         "Group. It designs and makes hygrometers, dewpointmeters, moisture",
         "analysers and humidity calibration systems. Founded in 1968, it",
         "serves industry and research throughout the United States."},
        {"Ombrix Instruments Inc.", "2200 Quarry Brook Road", "Fernmoor", "New Hampshire 03999"},
        {kMakerTel, kMakerFax, kMakerMail},
        "For Sales In The Rest Of The World",
    };
    return page;
}

const AffiliatePage& Affiliate() {
    // The head office column starts at 2280 and steps 240 twips; the German office column runs
    // from 2145 to 4425 in nine equal steps.
    const auto branchTop = [](int row) { return 2145 + (row * 2280 + 4) / 9; };
    // In branchTop the + 4 rounds the division by 9 to the nearest twip: row 2 gives 4564 / 9 =
    // 507 and so 2652, where plain division would give 2651, and row 9 lands exactly on 4425. The
    // offer is one paragraph made of adjacent literals, which join with nothing between them, so
    // each piece needs its closing blank. AddAddressLines numbers its labels from 1 in row order,
    // so a row inserted in either column renames the labels after it.
    static const AffiliatePage page{
        "Company",
        {.minimisable = true},
        "Tarvane Instruments Ltd",
        6510,
        5265,
        kPaleYellow,
        {"Tarvane Instruments Ltd, the UK affiliate of Ombrix",
         "Instruments Inc., is wholly owned by the Meridale group.",
         "It makes hygrometers, dewpointmeters, humidity calibration",
         "equipment and analysers for the natural gas industry.",
         "Founded in 1976, it serves Europe, Africa, Asia and Australia."},
        "Tarvane offers a parrallel line of precision hygrometers to those featured in this "
        "software. For an innovative and competitive solution to your moisture measurement needs "
        "in their territories contact:",
        {{"Tarvane Instruments Ltd", 135, 2280, true},
         {"12 Quillmoor Road", 150, 2520},
         {"Brackenholt", 150, 2760},
         {"ZZ9 4QT", 150, 3000},
         {"United Kingdom", 150, 3240},
         {"Tel: 01632 960412", 150, 3480},
         {"Fax: 01632 960413", 150, 3720},
         {"(From abroad: +44, omitting the first 0)", 150, 3960},
         {"e-mail: sales@example.org", 150, 4200},
         {"website: www.example.org", 150, 4440}},
        {{"German office", 4470, branchTop(0), true},
         {"Tarvane Instruments Ltd", 4245, branchTop(1), true},
         {"Vertriebsbüro", 4245, branchTop(2)},
         {"Kranichweg 17", 4245, branchTop(3)},
         {"14999 Wolkenbrück", 4245, branchTop(4)},
         {"Germany", 4245, branchTop(5)},
         {"Tel: 030 5550 1820", 4245, branchTop(6)},
         {"Fax: 030 5550 1821", 4245, branchTop(7)},
         {"(Abroad: +49 30, omit 0)", 4245, branchTop(8)},
         {"e-mail: de@example.org", 4245, branchTop(9)}},
    };
    return page;
}

// BuildVersionBox shows the line centred and as it stands, so the run of blanks inside it is what
// separates the version from the month.
const VersionBox& Version() {
    static const VersionBox box{
        "Version", {}, "Version", 4665, 1590, kLightBlue, "Version 1.01      January 1998"};
    return box;
}

// Returns a string of its own, so the views passed in need only last for the call. Two lines "a"
// and "b" give "a\nb\n", an empty list gives an empty string, and a list with one empty line gives
// a single line break. Text fields filled from it therefore end with an empty last line, which
// counts when a field's height is chosen.
std::string JoinLines(std::span<const std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        // Added after each line rather than between lines, so the first and last need no special
        // case, and a single-line text such as the affiliate's offer gets its line break too.
        text += '\n';
    }
    return text;
}

}  // namespace hygro::pages
