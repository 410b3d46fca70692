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

// A design that serves every later year still starts in one: the latest start is the
// latest year the agency's designs are known for.
int lastYear() {
    int last = firstYear();
    for (const ReturnModel* model : models())
        for (const Design& d : model->disenos)
            if (!d.desde.isNull())
                last = std::max(last, d.desde.year());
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
