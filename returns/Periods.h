#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <span>
#include <utility>

// The periods a return is filed for, as its period box lists them: the code stored and
// the caption shown, the code of none chosen ("00", "0") first where the box has one.
namespace periods {

struct Period {
    const char* code;
    const char* caption;
};

extern const std::span<const Period> kTrimestres;
extern const std::span<const Period> kTrimestresYMeses;
extern const std::span<const Period> kTrimestresMesesYAnual; // and "0A", the year
extern const std::span<const Period> kTrimestresNumero;      // "1".."4"
extern const std::span<const Period> kMeses;                 // "01".."12"
extern const std::span<const Period> kPagosSociedades;       // the corporate instalments "1".."3"

// The first and last day of a quarter ("1T" to "4T"), a month ("01" to "12") or the whole
// year ("0A") of `year`; nothing for any other code.
std::optional<std::pair<QDate, QDate>> dates(const QString& code, int year);
// The code of no period chosen: "00", "0".
bool ninguno(const QString& code);
// A period of a year: 2026 and "1T".
struct DelEjercicio {
    int ejercicio;
    QString periodo;
    bool operator==(const DelEjercicio&) const = default;
};
// The period before `code` of `year`, of the same kind: "2T" gives "1T", "02" gives "01",
// "2" gives "1"; the first of the year gives the last of the year before ("1T" of 2026 gives
// "4T" of 2025). Nothing for a code of no period.
std::optional<DelEjercicio> anterior(int year, const QString& code);
// Today's day and month in `year`, a return's date: the month's last day where `year`'s
// month is shorter (29 February).
QDate todayIn(int year);

} // namespace periods
