/*
 * Carries one return from its record to written files and a history row. Road::run prepares the
 * record, composes the file and its cover once and checks both. It then lets alreadyFiled,
 * replaces and errors decide, in that order. Each that says no sets the outcome and stops the
 * rest, and only when all agree does write run. Every step records into the one Filing the road
 * returns, and a return left unwritten for any reason is abandoned.
 */
#include "returns/Filing.h"

#include "config/TDMMain.h"
#include "framework/Prompts.h"
#include "returns/AgencyFile.h"
#include "returns/CrossCheck.h"
#include "returns/FilingPolicy.h"
#include "returns/ReturnFile.h"
#include "returns/WrittenFile.h"
#include "util/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class Road {
public:
    Road(TDMMain& main, ReturnFile& declaracion, const FilingPolicy& policy)
        : main_(main), prompts_(main.prompts()), declaracion_(declaracion), policy_(policy) {}

    Filing run() {
        // A record that cannot be prepared is Declined before anything is composed or checked.
        if (!declaracion_.prepare(policy_.store)) {
            f_.outcome = Filing::Outcome::Declined;
            return f_;
        }
        f_.entrada = declaracion_.entradaHistorial();
        f_.bytes = declaracion_.compose();
        f_.caratula = declaracion_.composeCover();
        // The records are checked against the cross checks for their model, taxpayer and year, and
        // the cover is checked alone. The cover's findings are appended, so one report and one
        // count cover both.
        f_.check =
            checkFile(f_.bytes, contrastesDe(main_, f_.entrada.modelo, f_.entrada.contribuyente,
                                             f_.entrada.ejercicio));
        if (!f_.caratula.isEmpty()) {
            const FileCheck cubierta = checkFile(f_.caratula);
            f_.check.findings.insert(f_.check.findings.end(), cubierta.findings.begin(),
                                     cubierta.findings.end());
        }
        // With sameFileAgain set, the history is not consulted at all; otherwise a last file with
        // the same bytes stops here as AlreadyFiled.
        if ((policy_.sameFileAgain || !alreadyFiled()) && replaces() && errors())
            write();
        // Failed, Refused, Declined and AlreadyFiled alike reach abandoned.
        if (!f_.written())
            declaracion_.abandoned();
        return f_;
    }

private:
    // The key's last file holds these very bytes: that row stands for them.
    bool alreadyFiled() {
        std::optional<history::Entrada> ultimo;
        try {
            ultimo = history::ultima(main_.Database, f_.entrada.contribuyente, f_.entrada.modelo,
                                       f_.entrada.ejercicio, f_.entrada.periodo);
        } catch (const tributra::Error&) {
            // A database of an earlier version keeps no history: nothing is known to be filed.
        }
        // It is written again when there is no last file, when its hash differs, or when
        // rewriteMissing is set and its copy has a problem. This is how a window whose earlier
        // file was deleted writes it back.
        if (!ultimo || ultimo->sha256 != history::huella(f_.bytes) ||
            (policy_.rewriteMissing && !WrittenFile::problemaDe(*ultimo).isEmpty()))
            return false;
        f_.outcome = Filing::Outcome::AlreadyFiled;
        // The caller gets the earlier row in place of the one composed now.
        f_.entrada = *ultimo;
        f_.motivo = QStringLiteral("ya se grabó el %1 con el mismo contenido; no se graba otra vez")
                        .arg(ultimo->momento.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        if (policy_.tell)
            prompts_.information(history::yaGrabado(*ultimo) +
                                 QStringLiteral(" con el mismo contenido: no se graba otra vez"));
        return true;
    }

    // The earlier ordinary file of the key that these bytes would replace, decided.
    bool replaces() {
        // The history's row names what it replaces by itself: nothing to ask the database.
        if (policy_.replace == FilingPolicy::Decision::Write)
            return true;
        // No earlier row to decide on means go ahead. This covers returns that are not ordinary, a
        // last ordinary file with the same bytes, and a database without history.
        const auto anterior = history::reemplazaria(main_.Database, f_.entrada, f_.bytes);
        if (!anterior)
            return true;
        if (policy_.replace == FilingPolicy::Decision::Ask)
            return ask(history::yaGrabado(*anterior) +
                           QStringLiteral(".\n¿Reemplaza este fichero al anterior?"),
                       QStringLiteral("Declaración ya grabada"), framework::Prompts::Icon::Question);
        // Refuse is the only case left here, since Write returned at the top.
        return refuse(history::yaGrabado(*anterior) + QStringLiteral(": no se reemplaza sin ") +
                      policy_.howToReplace);
    }

    // What the check found, decided: warnings never stop a file.
    bool errors() {
        // When asking, a clean check passes silently and only a check that is not clean raises the
        // question; tellFindings is not consulted in this branch.
        if (policy_.errors == FilingPolicy::Decision::Ask)
            return f_.check.clean() ||
                   ask(f_.check.report(QStringLiteral("El fichero")) +
                           QStringLiteral("\n¿Desea grabarlo de todos modos?"),
                       QStringLiteral("Comprobación del fichero"), framework::Prompts::Icon::Stop);
        if (policy_.tellFindings && !f_.check.findings.empty())
            prompts_.information(f_.check.report(QStringLiteral("Comprobación del fichero")));
        // Under Refuse, a check that is not clean stops the file, naming the option that would let
        // it through.
        if (f_.check.clean() || policy_.errors == FilingPolicy::Decision::Write)
            return true;
        return refuse(QStringLiteral("No se graba el fichero del modelo %1: tiene errores (%2)")
                          .arg(f_.entrada.modelo, policy_.errorsRefusedBy));
    }

    bool ask(const QString& question, const QString& title, framework::Prompts::Icon icon) {
        if (prompts_.question(question, title, icon))
            return true;
        f_.outcome = Filing::Outcome::Declined;
        return false;
    }

    bool refuse(const QString& motivo) {
        f_.outcome = Filing::Outcome::Refused;
        f_.motivo = motivo;
        if (policy_.tell)
            prompts_.error(motivo);
        return false;
    }

    // Steps run in a fixed order: the cover, the records, written, the agency copy, the history,
    // then the batch copies. Each failure removes the files already written. The copy must come
    // before anota, because the history names fichero(), which prefers the copy.
    void write() {
        f_.ruta = declaracion_.rutaImpresion();
        const QString nombre = declaracion_.nombreCopia();
        // The cover before its records, and never one without them.
        const QString caratula = rutaCaratula();
        if (!f_.caratula.isEmpty() && !agency::escribe(caratula, f_.caratula))
            return fail(
                QStringLiteral("No se puede crear el fichero para la carátula CARATULA.TXT"),
                nombre);
        if (!agency::escribe(f_.ruta, f_.bytes)) {
            quitaCaratula();
            return fail(declaracion_.writeError(), nombre);
        }
        try {
            declaracion_.written(f_.bytes);
        } catch (const tributra::Error& e) {
            // Records without what goes beside them are not a return the agency can take.
            QFile::remove(f_.ruta);
            quitaCaratula();
            return fail(e.text(), nombre);
        }
        // An empty name skips the copy, leaving copia empty, so fichero() gives the working
        // folder's file.
        if (!nombre.isEmpty())
            f_.copia = agency::copia(prompts_, f_.ruta,
                                     agency::directorio(f_.entrada.modelo, f_.entrada.ejercicio),
                                     nombre);
        f_.outcome = Filing::Outcome::Written;
        anota();
        if (!policy_.batchFolder.isEmpty())
            batch();
        // Without tell, the user is neither offered anything nor shown the written message.
        if (!policy_.tell)
            return;
        declaracion_.offer();
        if (const QString dicho = declaracion_.writtenMessage(f_); !dicho.isEmpty())
            prompts_.information(dicho);
    }

    // "caratula.txt" beside the records; none for a return without a cover.
    QString rutaCaratula() const {
        // Records at out/303.txt put the cover at out/caratula.txt.
        return f_.caratula.isEmpty()
                   ? QString()
                   : QFileInfo(f_.ruta).dir().filePath(QStringLiteral("caratula.txt"));
    }

    void quitaCaratula() {
        if (!f_.caratula.isEmpty())
            QFile::remove(rutaCaratula());
    }

    // The history of the bytes written, with what their check found and the cover beside them.
    void anota() {
        // A reference, so the filled row stays in the Filing the caller receives.
        history::Entrada& e = f_.entrada;
        e.fichero = f_.fichero();
        e.errores = f_.check.errores();
        e.avisos = f_.check.avisos();
        e.comprobacion = f_.check.informe(QFileInfo(e.fichero).fileName());
        if (!f_.caratula.isEmpty()) {
            e.caratula = rutaCaratula();
            e.sha256Caratula = history::huella(f_.caratula);
        }
        history::anotaEscrito(prompts_, main_.Database, e, f_.bytes);
    }

    void fail(const QString& motivo, const QString& nombreCopia) {
        f_.outcome = Filing::Outcome::Failed;
        f_.motivo = motivo;
        if (!policy_.tell)
            return;
        prompts_.information(motivo);
        if (!nombreCopia.isEmpty())
            prompts_.information(QStringLiteral("Error en la grabación de archivo"));
    }

    // The agency's batch upload refuses a file with an end of line: the same bytes without
    // it, the cover's too.
    void batch() {
        QDir().mkpath(policy_.batchFolder);
        // The batch copies keep the file names of the agency's file and of the cover.
        aLote(QFileInfo(f_.fichero()).fileName(), f_.bytes);
        if (!f_.caratula.isEmpty())
            aLote(QFileInfo(rutaCaratula()).fileName(), f_.caratula);
    }

    void aLote(const QString& nombre, QByteArray bytes) {
        // Only one trailing CR LF is cut: "A\r\nB\r\n" becomes "A\r\nB", so the inner line ends
        // stay.
        if (bytes.endsWith("\r\n"))
            bytes.chop(2);
        const QString ruta = QDir(policy_.batchFolder).filePath(nombre);
        // A write failure throws out of fileReturn, after the outcome is already Written and anota
        // has run.
        if (agency::escribe(ruta, bytes))
            f_.lote << ruta;
        else
            throw tributra::Error(QStringLiteral("No se ha podido escribir el lote en %1")
                                      .arg(QDir::toNativeSeparators(policy_.batchFolder)));
    }

    TDMMain& main_;
    framework::Prompts& prompts_;
    ReturnFile& declaracion_;
    const FilingPolicy& policy_;
    Filing f_;
};

} // namespace

Filing fileReturn(TDMMain& main, ReturnFile& declaracion, const FilingPolicy& policy) {
    return Road(main, declaracion, policy).run();
}
