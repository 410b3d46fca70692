#pragma once

#include "returns/periodic/PeriodicReturn.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// A period closed for many taxpayers in one run: for each taxpayer, every model chosen is
// captured (when asked) and composed first, and only when all of them are ready are they
// posted, written, copied for the agency and left in the agency's batch folder of the model
// and period. A taxpayer that fails leaves nothing half-done and the run goes on.
class QuarterClose {
public:
    struct Resultado {
        int contribuyente = 0;
        QString modelo;
        QString casilla; // the return's result box, "71"
        double importe = 0;
        QString fichero = {};   // the copy for the agency
        QString error = {};     // empty when filed
        QString hallazgos = {}; // what the file's check found, "aviso, casilla 06: ..."
        bool yaGrabado = false; // its file was there from an earlier run, unchanged
        QString nombre = {};    // the taxpayer's, as the register names it
    };
    // Called before each taxpayer: how many are done, of how many, and which one is next.
    using Progreso = std::function<void(int hechos, int total, int contribuyente)>;

    // `modelos`: codes of periodic returns ("111"); a code no model has, or a period one of
    // them is not filed for, is a tributra::UsageError.
    QuarterClose(TDMMain& main, const QStringList& modelos, QString periodo, bool captura);
    ~QuarterClose();

    // An ordinary file that would replace an earlier, different one of its key is written
    // only when asked; else that return is listed as not filed.
    void setReemplaza(bool reemplaza) { reemplaza_ = reemplaza; }
    // Called for each return filed, its record still on screen (the client's draft); what it
    // cannot do is told among the return's findings, the return filed all the same.
    void setBorrador(std::function<void(PeriodicReturn&)> borrador) {
        borrador_ = std::move(borrador);
    }

    // The taxpayers of the register within `seleccion` ("1-500,612"; all when empty) in
    // number order; with a capture, only those with accounting books.
    std::vector<int> contribuyentes(const QString& seleccion);
    // One taxpayer's models, all filed or none; a model no design serves in the year is
    // listed with its refusal.
    std::vector<Resultado> cierra(int contribuyente);
    // Every taxpayer in turn; `sigue` is asked before each one and stops the run when false.
    std::vector<Resultado> ejecuta(const std::vector<int>& lista, const Progreso& progreso,
                                   const std::function<bool()>& sigue = {});
    // The agency's batch upload folder of a model and the period: "c:\aeat\lotes\111_2018_1T".
    QString carpetaLote(const QString& modelo) const;

    // The run's table: taxpayer, model, result box and amount, file or error.
    static QString tabla(const std::vector<Resultado>& resultados);
    // The run in one line: "12 presentadas, 3 ya presentadas, 1 no presentada; 4 con
    // hallazgos".
    static QString resumen(const std::vector<Resultado>& resultados);
    static QString csv(const std::vector<Resultado>& resultados);

private:
    // The models of a design for the year.
    std::vector<Resultado> cierraModulos(int contribuyente);
    void escribeBorrador(PeriodicReturn& modulo, Resultado& r);

    TDMMain& main_;
    QString periodo_;
    bool captura_;
    bool reemplaza_ = false;
    std::function<void(PeriodicReturn&)> borrador_;
    // Of the models chosen, those of a design for the year, and the refusals of the others,
    // which every taxpayer's list shows.
    std::vector<std::unique_ptr<PeriodicReturn>> modulos_;
    std::vector<std::pair<QString, QString>> sinDiseno_; // model, refusal
    std::map<int, QString> nombres_; // of the taxpayers listed
};
