#pragma once

#include <QString>

#include <functional>

class TDMBase;
struct ReturnModel;

// The capture of a return's boxes from its taxpayer's accounting database: the books opened
// for the record's taxpayer, the model's statement read (for the record's period when it reads
// by dates), its rows handed to the model, and the books closed again on every way out.
class BooksCapture {
public:
    BooksCapture(TDMBase& module, const ReturnModel& model);

    // The statement reads `procedimiento` (empresa, ejercicio, fecha_ini, fecha_fin) for the
    // first and last day of the record's period of its year; without a period it is refused.
    void porFechas(const QString& procedimiento);
    // Whether the model's boxes come from the books at all.
    bool disponible() const;
    // The rows read and handed to `asigna` with the books open; a record only looked at is
    // edited first. False when the taxpayer has no accounting database or it did not open
    // (the user was told); an error for a model entered by hand, a period not chosen or books
    // without the record's year.
    bool captura(const std::function<void()>& asigna);

private:
    void antesDeAbrir();

    TDMBase& module_;
    const ReturnModel& model_;
};
