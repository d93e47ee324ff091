#include "core/vapour_tables.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/number_text.h"

namespace hygro {
namespace {

// Sequential reader over a FILE*, closed on every path by the unique_ptr, read in blocks.
class FieldReader {
  public:
    explicit FieldReader(std::FILE* file) : file_(file, &std::fclose) {}
    bool isOpen() const { return file_ != nullptr; }

    enum class Field { End, Empty, Number, Bad };

    // Reads the next field: skips blanks and line breaks, then either a comma (an empty field),
    // the end of the file, or a token up to the next separator. A comma right after a token
    // belongs to that token.
    Field next(double& value) {
        int c = skipBlanks(true);
        if (c == EOF) return Field::End;
        if (c == ',') return Field::Empty;
        char token[kMaxToken];
        std::size_t length = 0;
        bool tooLong = false;
        while (c != EOF && !isSeparator(c)) {
            if (length < kMaxToken) {
                token[length++] = static_cast<char>(c);
            } else {
                tooLong = true;
            }
            c = get();
        }
        if (c == ' ' || c == '\t') c = skipBlanks(false);
        if (c != ',' && c != EOF) --pos_;
        if (tooLong) return Field::Bad;
        std::optional<double> parsed = ParseCNumber(std::string_view(token, length));
        if (!parsed) return Field::Bad;
        value = *parsed;
        return Field::Number;
    }

  private:
    static constexpr std::size_t kMaxToken = 64;

    static bool isSeparator(int c) {
        return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
    }
    int get() {
        if (pos_ == end_) {
            pos_ = 0;
            end_ = std::fread(buffer_, 1, sizeof buffer_, file_.get());
            if (end_ == 0) return EOF;
        }
        return static_cast<unsigned char>(buffer_[pos_++]);
    }
    // Returns the first character that is not a blank (nor a line break when lineBreaks is set).
    int skipBlanks(bool lineBreaks) {
        int c = get();
        while (c == ' ' || c == '\t' || (lineBreaks && (c == '\r' || c == '\n'))) {
            c = get();
        }
        return c;
    }

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
    char buffer_[16384];
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
};

}  // namespace

bool LoadSvpTable(const std::string& path, SvpTable& table) {
    FieldReader reader(std::fopen(path.c_str(), "rb"));
    if (!reader.isOpen()) return false;
    int slot = 0;
    for (;;) {
        double value = 0.0;
        FieldReader::Field field = reader.next(value);
        if (field == FieldReader::Field::End) return true;
        if (slot == kTableSize || field == FieldReader::Field::Bad) return false;
        if (field == FieldReader::Field::Number && value != 0.0) table[slot++] = value;
    }
}

std::optional<double> LookupSvp(const SvpTable& table, double t) {
    const double x = (t + 100.0) * 10.0;
    if (!std::isfinite(x) || x < -0.5 || x > kTableSize - 0.5) return std::nullopt;
    const long k = std::lrint(x);  // halves to even under the default rounding mode
    if (k < 0 || k > kTableSize - 1) return std::nullopt;
    return table[static_cast<std::size_t>(k)];
}

InversionResult InvertSvp(const SvpTable& table, double vp) {
    for (int i = 0; i < kTableSize; ++i) {
        if (table[i] > vp) {
            if (i == 0) return {std::nullopt, false};
            const double r =
                ((i - 1) - 1000) / 10.0 + (vp - table[i - 1]) / ((table[i] - table[i - 1]) * 10.0);
            return {r, false};
        }
    }
    if (std::isnan(vp)) return {std::nullopt, false};
    const double last = table[kTableSize - 1];
    if (last < vp) return {0.0, true};
    // vp equals the last value: the top of the table, unless the table is empty (all zeros),
    // where no value gives a temperature and the scan's initial 0.0 stands.
    return {last != 0.0 ? (kTableSize - 1 - 1000) / 10.0 : 0.0, false};
}

}  // namespace hygro
