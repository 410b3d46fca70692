// The quarter closed for many taxpayers, each with its own accounting database of a year:
// models 111, 115 and 303 of the first quarter, captured. Prints the run's time, the time per
// return, where it goes (attaching the books, the capture statements, preparing: select,
// capture and compose; filing: post, write, copy and batch), and the same capture statements
// run through the raw client for comparison.
//
//   bench_cierre [TAXPAYERS=500] [FOLDER]   (the books are kept in FOLDER between runs)
#include "BenchSize.h"
#include "TestMain.h"
#include "config/AdminAccount.h"
#include "db/Statement.h"
#include "returns/Filing.h"
#include "returns/FilingPolicy.h"
#include "returns/ReturnModels.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "returns/office/QuarterClose.h"
#include "schema/AccountingSample.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <cstdio>

namespace {

using Sample = schema::AccountingSample;

// The capture statements of 111, 115 and 303 for the first quarter, as text both clients run.
const char* const kCapturas[] = {
    "select * from pa_mod110((select empresa from t_parametros where ejercicio = 2018), 2018, "
    "'2018-01-01', '2018-03-31')",
    "select * from pa_mod115((select empresa from t_parametros where ejercicio = 2018), 2018, "
    "'2018-01-01', '2018-03-31')",
    "select * from T_LIQUIDACIONES_IVA where empresa = (select empresa from t_parametros where "
    "ejercicio = 2018) and ejercicio = 2018 and periodo = '1T'",
};

// A year of books per taxpayer: three generated kinds, each copied to its taxpayers' files.
QStringList libros(const QString& carpeta, int n) {
    // Creates the folder if needed. Templates and per-taxpayer copies are built only when their
    // file is missing, so a kept FOLDER skips generation on later runs.
    QDir().mkpath(carpeta);
    const Sample::Taxpayer clases[] = {Sample::Taxpayer::Company, Sample::Taxpayer::SelfEmployed,
                                       Sample::Taxpayer::Landlord};
    QStringList plantillas;
    for (int k = 0; k < 3; ++k) {
        const QString plantilla = QDir(carpeta).filePath(QStringLiteral("plantilla%1.fdb").arg(k));
        // Each template is generated once per kind with the admin account; deleting a plantilla
        // file makes the next run regenerate it.
        if (!QFile::exists(plantilla))
            Sample({clases[k], 10, unsigned(k + 1)}).create(plantilla, config::adminParams());
        plantillas << plantilla;
    }
    QStringList ficheros;
    // Taxpayer i gets a copy of template i % 3: taxpayer 1 the self-employed books, 2 the
    // landlord's, 3 the company's, 4 the self-employed again, and so on. The list is in taxpayer
    // order, so entry i - 1 is conta i.fdb.
    for (int i = 1; i <= n; ++i) {
        const QString fichero = QDir(carpeta).filePath(QStringLiteral("conta%1.fdb").arg(i));
        if (!QFile::exists(fichero))
            QFile::copy(plantillas[i % 3], fichero);
        ficheros << fichero;
    }
    return ficheros;
}

// Builds one INSERT per books file, numbering taxpayers from 1 in list order, so taxpayer c is the
// one whose books are conta c.fdb. For the first file, %1 gives 1 and 'EMPRESA 1 SL', and %2,
// padded to eight digits with zeros, gives the NIF 'B00000001'.
QString registro(const QStringList& ficheros) {
    QString script;
    for (int i = 0; i < ficheros.size(); ++i)
        script +=
            QStringLiteral("INSERT INTO T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, APELLIDOS, FP, IBAN, "
                           "ADMINISTRACION, FICHERO_CTBLE) VALUES (%1, 'B%2', 'EMPRESA %1 SL', 3, "
                           "'ES9121000418450200051332', '30600', '%3');\n")
                .arg(i + 1)
                .arg(i + 1, 8, 10, QChar(u'0'))
                .arg(ficheros[i]);
    return script;
}

// Seconds from the timer's nanosecond count, so short steps keep their precision when summed.
double segundos(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // A non-numeric first argument converts to 0 taxpayers.
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : benchSize(500, 5);
    const QString carpeta = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                     : QDir::temp().filePath(QStringLiteral("tributra-cierre"));
    QTextStream out(stdout);
    QElapsedTimer t;
    t.start();
    const QStringList ficheros = libros(carpeta, n);
    // Times only the generation or reuse of the books, before the main database exists.
    out << QStringLiteral("%1 contabilidades en %2 s\n").arg(n).arg(segundos(t), 0, 'f', 1);
    out.flush();

    TempDir drive;
    // Points the drive C variable at a temporary folder for the rest of main; an aeat folder is
    // made in it before any return is filed.
    ScopedEnv driveC{"TRIBUTRA_DRIVE_C", drive.path().toLocal8Bit()};
    QDir(drive.path()).mkdir(QStringLiteral("aeat"));
    // The main database starts with the taxpayers that registro inserts.
    TestMain test(registro(ficheros));
    TDMMain& main = test.main;
    const QStringList modelos = {QStringLiteral("111"), QStringLiteral("115"),
                                 QStringLiteral("303")};

    // The whole run, as the command line makes it; a return that fails fails the benchmark.
    long fallos = 0;
    {
        QuarterClose cierre(main, modelos, QStringLiteral("1T"), true);
        // The taxpayer list is taken before the timer restarts, so only ejecuta is timed.
        const std::vector<int> lista = cierre.contribuyentes(QString());
        t.restart();
        const auto resultados = cierre.ejecuta(lista, {});
        const double total = segundos(t);
        // A result counts as failed when its error text is non-empty. This count alone decides the
        // exit code.
        fallos = std::count_if(resultados.begin(), resultados.end(),
                               [](const auto& r) { return !r.error.isEmpty(); });
        out << QStringLiteral("cierre: %1 declaraciones (%2 con error) en %3 s, %4 ms por "
                              "declaración\n")
                   .arg(resultados.size())
                   .arg(fallos)
                   .arg(total, 0, 'f', 1)
                   .arg(1000 * total / double(resultados.size()), 0, 'f', 1);
        out.flush();
    }

    // Where the time goes: the same run again, step by step.
    double abre = 0, capturas = 0, prepara = 0, archiva = 0;
    {
        // One module per model, created once and reused for every taxpayer, so module creation
        // stays out of the per-taxpayer times.
        std::vector<std::unique_ptr<PeriodicReturn>> modulos;
        for (const QString& m : modelos) {
            modulos.push_back(returns::findModel(m)->crea(main, nullptr));
            modulos.back()->DataModuleCreate();
        }
        for (int c = 1; c <= n; ++c) {
            t.restart();
            // The books are opened and closed once on their own to time attaching alone. A
            // taxpayer whose books fail to open is skipped in every step.
            if (!main.AbreContabilidad(c))
                continue;
            main.CierraContabilidad();
            abre += segundos(t);
            t.restart();
            // The capture time includes this second attach. The attach-alone total is subtracted
            // after the loop to take it out.
            main.AbreContabilidad(c);
            for (const char* sql : kCapturas) {
                db::Statement q(main.DBConta, main.TConta);
                q.setSql(QLatin1String(sql));
                // Rows are fetched and discarded without reading fields, so the time covers
                // execution and fetching only.
                for (q.execute(); !q.eof(); q.next()) {
                }
            }
            main.CierraContabilidad();
            capturas += segundos(t);
            // Held from here to the end of this taxpayer's iteration, across preparing and filing.
            // It is built before the timer restarts, so its own cost counts in neither step.
            TDMMain::RetieneContabilidad retiene(main);
            t.restart();
            std::vector<QByteArray> compuestos;
            // Composed files are kept in module order, so the filing loop can pair compuestos[i]
            // with modulos[i].
            for (auto& m : modulos)
                compuestos.push_back(m->PreparaFicheroDe(c, QStringLiteral("1T"), true));
            prepara += segundos(t);
            t.restart();
            for (size_t i = 0; i < modulos.size(); ++i)
                PeriodicReturnFile(*modulos[i], compuestos[i])
                    .presenta({FilingPolicy::Decision::Write,
                               FilingPolicy::Decision::Write,
                               {},
                               {},
                               true,
                               false});
            // The filing total covers every presenta call for this taxpayer's three returns.
            archiva += segundos(t);
        }
    }
    // capturas held attach, statements and close; removing the attach-alone total leaves roughly
    // the statements.
    capturas -= abre;
    // Three models per taxpayer: with 500 taxpayers, a 3 s step gives 1000 × 3 / 1500 = 2 ms per
    // return.
    const double declaraciones = 3.0 * n;
    const auto linea = [&](const char* que, double s) {
        out << QStringLiteral("  %1 %2 s, %3 ms por declaración\n")
                   .arg(QLatin1String(que), -42)
                   .arg(s, 7, 'f', 2)
                   .arg(1000 * s / declaraciones, 0, 'f', 2);
    };
    out << "desglose:\n";
    linea("abrir la contabilidad (una vez)", abre);
    linea("sentencias de captura (nuestro cliente)", capturas);
    linea("preparar (elegir, capturar, componer)", prepara);
    linea("archivar (guardar, escribir, copiar)", archiva);
    out.flush();

    // The raw client: one isql-fb per accounting database, the same statements.
    QFile guion(QDir(test.work.path()).filePath(QStringLiteral("capturas.sql")));
    // If the script cannot be written, the raw comparison is left out without a message.
    if (guion.open(QIODevice::WriteOnly)) {
        for (const char* sql : kCapturas)
            guion.write(QByteArray(sql) + ";\n");
        guion.close();
        t.restart();
        int hechos = 0;
        for (const QString& fichero : ficheros) {
            QProcess isql;
            // One process per books file runs the same three statements from the script, quietly,
            // as SYSDBA.
            isql.start(QStringLiteral("isql-fb"),
                       {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                        QStringLiteral("-i"), guion.fileName(), fichero});
            // The first process that is still running after 60 s, or that exits non-zero, stops
            // the loop. The raw line is then replaced by a not-available message.
            if (!isql.waitForFinished(60000) || isql.exitCode() != 0)
                break;
            // Output is read and thrown away; only the time is kept.
            isql.readAllStandardOutput();
            ++hechos;
        }
        if (hechos == n)
            linea("isql-fb: abrir y sentencias de captura", segundos(t));
        else
            out << "  isql-fb no disponible o falló\n";
    }
    // Only failed returns in the whole-run pass set the exit code; the breakdown and the raw
    // client cannot fail the benchmark.
    return fallos == 0 ? 0 : 1;
}
