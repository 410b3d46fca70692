#pragma once

#include "framework/TDMBase.h"
#include "returns/ComputedBoxes.h"
#include "returns/Edition.h"
#include "returns/ReturnModel.h"
#include "returns/History.h"
#include "returns/LayoutTable.h"
#include "returns/Periods.h"
#include "returns/ReturnFile.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct Ficha;

// What every periodic return does the same way: one record of boxes per taxpayer and
// period, chosen by its key; the taxpayer's defaults; the capture from the taxpayer's
// accounting database; the computed boxes; the telematic file written as the print file
// and copied into the agency's directory under the taxpayer's name and period. A model
// states its tables (columns, periods, pages, computed boxes) and adds its rules.
struct Filing;
struct FilingPolicy;

class PeriodicReturn : public TDMBase, public ReturnFile {
public:
    static constexpr int kEjercicio = returns::kEjercicio;

    using Model = ReturnModel;
    using Resultado = ReturnModel::Resultado;

    PeriodicReturn(TDMMain& main, const Model& model);

    // What the print dialog shows and asks ("Condiciones del listado"): an answer of
    // nothing is Cancel, else whether an additional copy for the taxpayer is wanted.
    struct CondicionesListado {
        QString modelo;
        QString contribuyente;
        QString periodo;
    };
    using PideCondiciones = std::function<std::optional<bool>(const CondicionesListado&)>;

    const Model& model() const { return model_; }
    bool impresion() const { return model_.presentacion == Model::Presentacion::Impresion; }
    // Whether the model's boxes come from the accounting database.
    bool captura() const { return !xDatosConta.selectSql().isEmpty(); }
    const ComputedBoxes& calculadas() const { return calculadas_; }

    // The record of the taxpayer and period on screen: the stored one, put in edit, or a
    // new one with that key. An unsaved record on screen is discarded.
    void QMaestroPERIODOChange();
    // Opens the master on the remembered key; true when the row exists.
    bool BuscaDeclaracion();
    // The record of a key chosen elsewhere (the campaign's list), as a user chooses it on a
    // record being added: the stored one, in edit, or a new one.
    void AbreDeclaracion(int contribuyente, const QString& periodo);
    void QMaestroCONTRIBUYENTEChange();
    // Opens the accounting database of the record's taxpayer, lets the model put the
    // capture's rows into its boxes, and closes it again on every way out. False when
    // the taxpayer has no accounting database or it did not open (the user was told).
    // A model entered by hand (no capture statement) refuses it. The user is told when the
    // books' figure of a carried box differs from what the previous period left.
    bool CapturaContabilidad();
    // What the last capture found to tell about a carried box; empty when nothing.
    const QString& avisoCaptura() const { return avisoCaptura_; }

    // What the previous period's stored return left to compensate in this one.
    struct PeriodoAnterior {
        QString periodo;  // the previous period, "1T"
        double resultado; // its result box, as stored
        double importe;   // what it carries, positive; 0 when it carried nothing
    };
    // Nothing for a model that carries nothing, the first period of the year, or a previous
    // period with no stored return.
    std::optional<PeriodoAnterior> arrastreAnterior();
    // Where the carried box of a new record came from, for the form; empty when nothing was
    // proposed for the record on screen.
    QString notaArrastre();
    // The record filed by the one road to the agency as `policy` says; a print file written
    // for a user who is told is then offered for a copy (CopiaFichero).
    Filing presenta(const FilingPolicy& policy);
    // The record filed, replacing an earlier file and in spite of errors, and the user told
    // how it went; true when the file was written.
    bool GeneraFichero();
    // The print file handed to the agency's printing tool, which leaves a PDF or a list of
    // errors beside it; only for a record not being edited. True when the tool ran.
    bool ImprimeDeclaracion(const PideCondiciones& condiciones);
    // Every page is checked against its length before anything is written.
    QString ComponeFichero();
    // A page of the record on screen, filled from its layout table.
    QString ComponePagina(const layout::Table& pagina);
    // The record of the key chosen (or made) and captured when asked, left in edit for the
    // road to the agency. A capture asked for and not made is an error: the record is
    // cancelled.
    void SeleccionaYCaptura(int contribuyente, const QString& periodo, bool captura);
    // SeleccionaYCaptura, and the record stored and filed as GeneraFichero files it.
    bool GeneraFicheroDe(int contribuyente, const QString& periodo, bool captura);
    // A run over many taxpayers files in two steps, so that a taxpayer that fails leaves
    // nothing half-done. First the record of the key chosen (or made), captured when asked
    // and its file composed to see that it can be, nothing posted or written; an error
    // cancels the record. Then the road files it.
    void PreparaFicheroDe(int contribuyente, const QString& periodo, bool captura);
    // Runs between the steps of SeleccionaYCaptura and before the record is filed; a run from
    // the command line stops there when it is told to end.
    void setEntrePasos(std::function<void()> entrePasos) { entrePasos_ = std::move(entrePasos); }
    framework::RecordName nombreRegistro() const override {
        return {QStringLiteral("esta declaración"), QStringLiteral("abrirla")};
    }

    // The period as the file's tags and the copy's name carry it: the record's, or the
    // year's code of a return without one.
    QString periodoFichero();
    // What the record on screen declares: 'O' ordinary, 'C' complementary, 'S' substitute.
    // By default a model's ES_COMPLEMENTARIA mark; a model with another mark says so.
    virtual QChar clase();
    // What the listings show as the result of the record on screen: its box and amount.
    Resultado resultado() const;
    // The record on screen as a row of the history: its key, kind and result; no file yet.
    history::Entrada entradaHistorial() override;
    // "mod111.txt", in the working directory.
    QString ficheroImpresion() const;
    QString rutaImpresion() const override;
    // The name of the copy: trimmed surname, "_", the period and its suffix, "." and the model,
    // made safe as a file name: a surname may hold a slash ("PEREZ S/A") or dots. None for a
    // print file.
    QString nombreCopia() override;

    // What must hold before a file is written; the record stored when asked.
    bool prepare(bool store) override;
    // The file of the stored record, its line end included.
    QByteArray compose() override;
    QString writtenMessage(const QString& ruta, const FileCheck& check) override;
    QString writeError() const override { return model_.errorFichero; }

    // The rule of every model's account: the return's IBAN, or blanks for a negative
    // declaration.
    static QString iban(const LayoutWriter& record, const layout::Row& row);

    db::DataSet xContribuyente;

protected:
    // The model's defaults of a new record; the key's change handlers stay quiet meanwhile.
    virtual void QMaestroNewRecord() = 0;
    // What must hold before the file is written; a model raises an error otherwise.
    virtual void CompruebaDeclaracion() {}
    // The period as the print dialog shows it.
    virtual QString periodoListado();
    // Most models take only the taxpayer's account.
    virtual void DatosContribuyente();
    // What a model that captures puts into its boxes from the rows of xDatosConta.
    virtual void AsignaCasillas() {}

    db::Field& campo(const QString& name) { return QMaestro.field(name); }
    // The capture reads `procedimiento` (empresa, ejercicio, fecha_ini, fecha_fin) for the
    // first and last day of the record's period; without a period it is refused.
    void capturaPorFechas(const QString& procedimiento);
    // The file's rows also read the fields of `detail` (after the return's and the taxpayer's).
    void alsoReads(db::DataSet& detail) { registros_.push_back(&detail); }
    // An activity's title from its key and heading (`actividad`: "AP", "IAE1"...) in `ds`;
    // empty for a heading the list lacks.
    void tituloActividad(db::DataSet& ds, const QString& actividad);
    // Runs `sql` (with :contribuyente) on the record's taxpayer; `copia` reads the row.
    // False when the taxpayer is not in the register.
    bool leeContribuyente(const QString& sql, const std::function<void(db::Statement&)>& copia);

private:
    // CapturaContabilidad without telling: it leaves what it has to tell in avisoCaptura_.
    bool CapturaSinAvisar();
    // A new record's carried box, from the previous period; and the note saying so.
    void ProponeArrastre();
    // The books put `capturado` where the previous period left something else: both told.
    QString AvisoArrastre(double antes);
    void QMaestroBeforePost();
    void xDatosContaBeforeOpen();
    // Between two steps: an edit not posted yet is cancelled when the run stops there.
    void entrePasos();
    // A field of the record, else of the taxpayer's identification: what a page row reads.
    db::Value valorFichero(const QString& nombre);

    const Model& model_;
    ComputedBoxes calculadas_;
    std::optional<int> contribuyente_;
    QString periodo_;
    QString notaArrastre_;
    struct {
        int contribuyente = 0;
        QString periodo;
        double importe = 0;
    } nota_; // the record the note was made for, and the amount it proposed
    QString avisoCaptura_;
    std::function<void()> entrePasos_;
    std::vector<db::DataSet*> registros_; // what the file's rows read, in order
};
