#include "returns/Years.h"

#include "config/TDMMain.h"
#include "returns/ReturnModels.h"
#include "util/Error.h"
#include "util/UsageError.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>

namespace returns {

int firstYear() {
    return TDMMain::kPrimerEjercicio;
}

// The latest year a dated design is known for: the last of one that ends, the first of one
// that serves every later year. A design of no dates says nothing of the years.
int lastYear() {
    int last = firstYear();
    for (const ReturnModel* model : models())
        for (const Design& d : model->disenos) {
            const QDate& conocido = d.hasta.isNull() ? d.desde : d.hasta;
            if (!conocido.isNull())
                last = std::max(last, conocido.year());
        }
    return last;
}

void checkYear(int year) {
    if (year >= firstYear() && year <= lastYear())
        return;
    const QString cuales =
        firstYear() == lastYear()
            ? QStringLiteral("el ejercicio %1").arg(firstYear())
            : QStringLiteral("los ejercicios %1 a %2").arg(firstYear()).arg(lastYear());
    throw tributra::Error(QStringLiteral("Tributra presenta %1: no el %2").arg(cuales).arg(year));
}

void useYear(TDMMain& main, std::optional<int> given) {
    const int year = given ? *given : main.ejercicioGuardado() ? main.ejercicio() : lastYear();
    checkYear(year);
    main.setEjercicio(year);
}

QCommandLineOption yearOption() {
    return QCommandLineOption(QStringLiteral("ejercicio"), QString(), QStringLiteral("AAAA"));
}

std::optional<int> givenYear(const QCommandLineParser& parser, const QCommandLineOption& option) {
    if (!parser.isSet(option))
        return std::nullopt;
    bool number = false;
    const int year = parser.value(option).toInt(&number);
    if (!number || parser.value(option).size() != 4)
        throw tributra::UsageError(
            QStringLiteral("--ejercicio %1: no es un ejercicio (AAAA)").arg(parser.value(option)));
    return year;
}

} // namespace returns
