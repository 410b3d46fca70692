/*
 * Holds the period lists that return period boxes show, as spans over static arrays. It also turns
 * period codes into first and last dates, into the previous period, and into today's date moved to
 * a given year. Quarters are "1T"–"4T", months "01"–"12" and the whole year "0A"; the
 * quarter-number and instalment lists use one digit.
 */
#include "returns/Periods.h"

#include <algorithm>

namespace periods {
namespace {

const Period kQuarters[] = {
    {"00", "Seleccione un período"}, {"1T", "1T- primer trimestre"},
    {"2T", "2T- segundo trimestre"}, {"3T", "3T- tercer trimestre"},
    {"4T", "4T- cuarto trimestre"},
};

// The quarters and the months; the intra-community statement is also filed for the whole
// year, its last period.
const Period kQuartersMonthsAndYear[] = {
    {"00", "Seleccione un período"},
    {"1T", "1T- primer trimestre"},
    {"2T", "2T- segundo trimestre"},
    {"3T", "3T- tercer trimestre"},
    {"4T", "4T- cuarto trimestre"},
    {"01", "01- Enero"},
    {"02", "02- Febrero"},
    {"03", "03- Marzo"},
    {"04", "04- Abril"},
    {"05", "05- Mayo"},
    {"06", "06- Junio"},
    {"07", "07- Julio"},
    {"08", "08- Agosto"},
    {"09", "09- Septiembre"},
    {"10", "10- Octubre"},
    {"11", "11- Noviembre"},
    {"12", "12- Diciembre"},
    {"0A", "0A-Anual"},
};

// The register-books declaration is monthly; its period box names the month alone.
const Period kMonths[] = {
    {"00", "Seleccione un período"},
    {"01", "ENERO"},
    {"02", "FEBRERO"},
    {"03", "MARZO"},
    {"04", "ABRIL"},
    {"05", "MAYO"},
    {"06", "JUNIO"},
    {"07", "JULIO"},
    {"08", "AGOSTO"},
    {"09", "SEPTIEMBRE"},
    {"10", "OCTUBRE"},
    {"11", "NOVIEMBRE"},
    {"12", "DICIEMBRE"},
};

// The instalment returns keep the quarter's number alone.
const Period kQuarterNumbers[] = {
    {"0", "Seleccione un período"}, {"1", "1T- primer trimestre"}, {"2", "2T- segundo trimestre"},
    {"3", "3T- tercer trimestre"},  {"4", "4T- cuarto trimestre"},
};

const Period kCorporateInstalments[] = {
    {"1", "1P - ABRIL"},
    {"2", "2P - OCTUBRE"},
    {"3", "3P - DICIEMBRE"},
};

} // namespace

// These spans point into arrays with static storage. kTrimestresYMeses reuses the same array as
// kTrimestresMesesYAnual but drops its last entry, "0A".
constinit const std::span<const Period> kTrimestres = kQuarters;
constinit const std::span<const Period> kTrimestresYMeses =
    std::span(kQuartersMonthsAndYear).first(std::size(kQuartersMonthsAndYear) - 1);
constinit const std::span<const Period> kTrimestresMesesYAnual = kQuartersMonthsAndYear;
constinit const std::span<const Period> kTrimestresNumero = kQuarterNumbers;
constinit const std::span<const Period> kMeses = kMonths;
constinit const std::span<const Period> kPagosSociedades = kCorporateInstalments;

std::optional<std::pair<QDate, QDate>> dates(const QString& code, int year) {
    // Only two-character codes are read, so the one-digit quarter and instalment codes give
    // nothing.
    if (code.size() != 2)
        return std::nullopt;
    bool number = false;
    const int n = code.toInt(&number);
    int first = 0;
    int months = 0;
    // "07" reads as the number 7 and is July alone. "0A" and "1T" do not read as numbers, so they
    // fall through to the cases below.
    if (number && n >= 1 && n <= 12) {
        first = n;
        months = 1;
    } else if (code == u"0A") {
        first = 1;
        months = 12;
    } else if (code[1] == u'T' && code[0] >= u'1' && code[0] <= u'4') {
        // A quarter's first month is 3q − 2, so "3T" starts in month 7, and the three months from
        // 1 July end on 30 September.
        first = 3 * (code[0].unicode() - u'0') - 2;
        months = 3;
    } else {
        return std::nullopt;
    }
    const QDate start(year, first, 1);
    // The last day is the start plus the months, minus one day. "02" of 2024 runs from 1 February
    // to 1 March − 1 day, which is 29 February.
    return std::pair{start, start.addMonths(months).addDays(-1)};
}

bool ninguno(const QString& code) {
    // "00" and "0" count as none chosen, while an empty code and "0A" do not.
    return !code.isEmpty() &&
           std::all_of(code.begin(), code.end(), [](QChar c) { return c == u'0'; });
}

std::optional<DelEjercicio> anterior(int year, const QString& code) {
    const bool trimestre = code.size() == 2 && code[1] == u'T';
    bool number = false;
    const int n = (trimestre ? code.left(1) : code).toInt(&number);
    // The last period of a year depends on the code's shape: 4 for a quarter, 12 for a two-digit
    // month, and 4 for a one-digit code.
    const int ultimo = trimestre ? 4 : code.size() == 2 ? 12 : 4;
    // This rejects codes longer than two characters and anything that is not a number in range, so
    // "00", "0A" and "5T" give nothing.
    if (!number || n < 1 || n > ultimo || code.size() > 2)
        return std::nullopt;
    const int previo = n == 1 ? ultimo : n - 1;
    const int deAno = n == 1 ? year - 1 : year;
    if (trimestre)
        return DelEjercicio{deAno, QStringLiteral("%1T").arg(previo)};
    // The code is zero-padded to the width of the code it came from. "01" of 2026 gives "12" of
    // 2025, and "03" gives "02".
    return DelEjercicio{deAno, QStringLiteral("%1").arg(previo, code.size(), 10, QLatin1Char('0'))};
}

QDate todayIn(int year) {
    const QDate hoy = QDate::currentDate();
    // The day is clamped to the month's length in year. On 29 February 2024, todayIn(2025) gives
    // 28 February 2025.
    const int ultimo = QDate(year, hoy.month(), 1).daysInMonth();
    return QDate(year, hoy.month(), std::min(hoy.day(), ultimo));
}

} // namespace periods
