#include "RegionalSettings.h"

#include <QLocale>
#include <cstdlib>

namespace vantrel::platform {
namespace {

// The symbol where none can be read, and before any has been.
const std::string FullStop = ".";

std::string gSeparator = FullStop;

// One code point, as the number texts require.
bool isSingleCharacter(const QString& s) {
    return s.size() == 1 || (s.size() == 2 && s.at(0).isHighSurrogate() && s.at(1).isLowSurrogate());
}

}  // namespace

std::string ReadDecimalSeparator() {
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            name = value;
            break;
        }
    }
    if (!name) return ".";
    std::string locale = name;
    locale = locale.substr(0, locale.find_first_of(".@"));  // drop codeset and modifier
    if (locale == "C" || locale == "POSIX" || locale.empty()) return ".";
    const QLocale qlocale(QString::fromStdString(locale));
    const QString symbol = qlocale.decimalPoint();
    if (!isSingleCharacter(symbol)) return ".";
    return symbol.toStdString();
}

const std::string& DecimalSeparator() { return gSeparator; }

void RefreshRegionalSettings() { gSeparator = ReadDecimalSeparator(); }

void ResetRegionalSettings() { gSeparator = FullStop; }

}  // namespace vantrel::platform
