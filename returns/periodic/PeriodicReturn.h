#pragma once

#include "framework/TDMBase.h"
#include "returns/ComputedBoxes.h"
#include "returns/History.h"
#include "returns/LayoutTable.h"
#include "returns/LayoutWriter.h"
#include "returns/Periods.h"
#include "returns/ReturnModel.h"
#include "returns/periodic/BooksCapture.h"
#include "returns/periodic/CarryForward.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct Ficha;

// The record of a return of boxes, as every model keeps it: one record per taxpayer and
// period, chosen by its key; the taxpayer's defaults; the carried result (CarryForward); the
// capture from the taxpayer's books (BooksCapture); the computed boxes; its file composed from
// the model's pages (returns::composeReturn). What the road to the agency asks of it is
// PeriodicReturnFile. A model states its tables (periods, pages, computed boxes) and adds
// its rules.
class PeriodicReturn : public TDMBase {
public:
    using Model = ReturnModel;
    using Resultado = ReturnModel::Resultado;

    // Of the year the user works in, in `diseno`, one of the model's; null: the one of that
    // year. A year no design of the model serves is refused.
    PeriodicReturn(TDMMain& main, const Model& model, const Design* diseno = nullptr);

    // What the print dialog shows and asks ("Condiciones del listado"): an answer of
    // nothing is Cancel, else whether an additional copy for the taxpayer is wanted.
    struct CondicionesListado {
        QString modelo;
        QString contribuyente;
        QString periodo;
        int ejercicio = 0;
    };
    using PideCondiciones = std::function<std::optional<bool>(const CondicionesListado&)>;

    const Model& model() const { return model_; }
    // The year of the returns it lists, makes and files.
    int ejercicio() const { return ejercicio_; }
    // The design its boxes compute, its form shows and its file is written in.
    const Design& diseno() const { return diseno_; }
    bool impresion() const { return model_.presentacion == Model::Presentacion::Impresion; }
    // Whether the model's boxes come from the accounting database.
    bool captura() const { return captura_.disponible(); }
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

    // What the previous period left to compensate, and the note of a proposed carry.
    CarryForward& arrastre() { return arrastre_; }
    // The file of the record on screen; every page is checked against its length before
    // anything is written.
    QString ComponeFichero();
    // A page of the record on screen, filled from its layout table.
    QString ComponePagina(const layout::Table& pagina);
    // What must hold before the record is filed (a model raises an error otherwise), and the
    // record stored when `store`.
    void prepara(bool store);
    // The record of the key chosen (or made) and captured when asked, left in edit for the
    // road to the agency. A capture asked for and not made is an error: the record is
    // cancelled.
    void SeleccionaYCaptura(int contribuyente, const QString& periodo, bool captura);
    // A run over many taxpayers files in two steps, so that a taxpayer that fails leaves
    // nothing half-done. First the record of the key chosen (or made), captured when asked
    // and its file composed, nothing posted or written; an error cancels the record. Then
    // the road files those bytes (PeriodicReturnFile given them): a post changes nothing a
    // file reads of a record the run chose itself.
    QByteArray PreparaFicheroDe(int contribuyente, const QString& periodo, bool captura);
    // The record's file as the agency takes it: its line end included, in its characters.
    QByteArray Fichero();
    // Runs between the steps of SeleccionaYCaptura and before the record is filed; a run from
    // the command line stops there when it is told to end.
    void setEntrePasos(std::function<void()> entrePasos) { entrePasos_ = std::move(entrePasos); }
    framework::RecordName nombreRegistro() const override {
        return framework::RecordName::declaracion();
    }

    // The period as the print dialog shows it.
    virtual QString periodoListado();
    // The period as the file's tags and the copy's name carry it: the record's, or the
    // year's code of a return without one.
    QString periodoFichero();
    // What the record on screen declares: 'O' ordinary, 'C' complementary, 'S' substitute.
    // By default a model's ES_COMPLEMENTARIA mark; a model with another mark says so.
    virtual QChar clase();
    // What the listings show as the result of the record on screen: its box and amount.
    Resultado resultado() const;
    // "mod111.txt": the file's name in the working directory.
    QString ficheroImpresion() const;

    // The rule of every model's account: the return's IBAN, or blanks for a negative
    // declaration.
    static QString iban(const LayoutWriter& record, const layout::Row& row);
    // The account's row at `position`: a direct debit ("U") is charged to it, so the agency
    // wants one then.
    static constexpr layout::Row cuenta(int position) {
        return layout::Row{position, 34, layout::Kind::Rule, "iban", iban}.requiredWhen(
            "TIPO", "U", kDomiciliacionSinCuenta);
    }
    static constexpr const char* kDomiciliacionSinCuenta = "una domiciliación necesita la cuenta";

    db::DataSet xContribuyente;

protected:
    // The model's defaults of a new record; the key's change handlers stay quiet meanwhile.
    virtual void QMaestroNewRecord() = 0;
    // What must hold before the file is written; a model raises an error otherwise.
    virtual void CompruebaDeclaracion() {}
    // Most models take only the taxpayer's account.
    virtual void DatosContribuyente();
    // What a model that captures puts into its boxes from the rows of xDatosConta.
    virtual void AsignaCasillas() {}

    db::Field& campo(const QString& name) { return QMaestro.field(name); }
    // The capture reads `procedimiento` (empresa, ejercicio, fecha_ini, fecha_fin) for the
    // first and last day of the record's period; without a period it is refused.
    void capturaPorFechas(const QString& procedimiento) { captura_.porFechas(procedimiento); }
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
    void QMaestroBeforePost();
    // Between two steps: an edit not posted yet is cancelled when the run stops there.
    void entrePasos();
    // A field of the record, else of the taxpayer's identification: what a page row reads.
    db::Value valorFichero(const QString& nombre);
    LayoutWriter::Fields valores();
    // The taxpayer's identification the pages read; an error when it is not in the register.
    void abreContribuyente();

    const Model& model_;
    const int ejercicio_;
    const Design& diseno_;
    ComputedBoxes calculadas_;
    BooksCapture captura_;
    CarryForward arrastre_;
    std::optional<int> contribuyente_;
    QString periodo_;
    QString avisoCaptura_;
    std::function<void()> entrePasos_;
    std::vector<db::DataSet*> registros_; // what the file's rows read, in order
};
