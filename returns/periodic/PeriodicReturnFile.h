#pragma once

#include "returns/ReturnFile.h"
#include "returns/periodic/PeriodicReturn.h"

#include <QString>

#include <memory>

struct Filing;
struct FilingPolicy;
struct ReturnModel;
class TDMMain;

// A return of boxes as the one road to the agency files it: the record on screen of its
// module, its key and result for the history, its file, and the copy's name from the
// taxpayer's surname and the period; and the module's commands that file it.
class PeriodicReturnFile : public ReturnFile {
public:
    explicit PeriodicReturnFile(PeriodicReturn& module) : module_(module) {}
    // The record on screen whose file was composed already (PreparaFicheroDe): those bytes
    // are the ones filed.
    PeriodicReturnFile(PeriodicReturn& module, QByteArray compuesto)
        : module_(module), compuesto_(std::move(compuesto)) {}
    // A return of its own: the command line's, chosen and captured for the road.
    explicit PeriodicReturnFile(std::unique_ptr<PeriodicReturn> module);
    ~PeriodicReturnFile() override;

    PeriodicReturn& module() const { return module_; }

    // The return of `contribuyente` and `periodo` chosen (or made) and captured when asked, for
    // the road from the command line: a stop asked for between its steps ends the run, and what
    // the capture found to tell about a carried box is told. `casillas` gives its boxes as
    // text (returns::givenBoxes), every line checked before any is put in the record.
    static std::unique_ptr<ReturnFile> forFiling(const ReturnModel& model, TDMMain& main,
                                                 int contribuyente, const QString& periodo,
                                                 bool captura, const Design* diseno = nullptr,
                                                 const QString& casillas = {});

    // The record filed by the one road to the agency as `policy` says.
    Filing presenta(const FilingPolicy& policy);
    // The record filed, replacing an earlier file and in spite of errors, and the user told
    // how it went; true when the file was written.
    bool GeneraFichero();
    // The record of the key chosen (or made) and captured when asked, stored and filed as
    // GeneraFichero files it.
    bool GeneraFicheroDe(int contribuyente, const QString& periodo, bool captura);
    // The print file handed to the agency's printing tool, which leaves a PDF or a list of
    // errors beside it; only for a record not being edited. True when the tool ran.
    bool ImprimeDeclaracion(const PeriodicReturn::PideCondiciones& condiciones);

    bool prepare(bool store) override;
    history::Entrada entradaHistorial() override;
    // The file of the stored record, its line end included (the one composed already, if
    // it was given).
    QByteArray compose() override;
    // "mod111.txt", in the working directory.
    QString rutaImpresion() const override;
    // The trimmed surname, "_", the period and its suffix, "." and the model ("0A_390.txt" for
    // the year's return), made safe as a file name: the return's name; its draft's puts
    // `antesDelPeriodo` ("2026_") before the period.
    QString nombre(const QString& antesDelPeriodo = {});
    // Its name; none for a print file, which has no copy.
    QString nombreCopia() override;
    // A print file is offered for a copy elsewhere.
    void offer() override;
    // The window says nothing of a print file, the command line where it is.
    QString writtenMessage(const Filing& filing) override;
    QString writeError() const override;

private:
    std::unique_ptr<PeriodicReturn> owned_;
    PeriodicReturn& module_;
    QByteArray compuesto_;
};
