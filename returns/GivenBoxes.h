#pragma once

#include <QString>

#include <vector>

struct Design;
struct ReturnModel;

// A return's boxes given as a text, one "casilla=importe" a line with a decimal comma
// ("07=2000,00"), for a client whose books are kept elsewhere. Every line is checked against
// the return's design before any is used: a box the design does not have, a box it computes,
// an amount that is not one or a box given twice is a tributra::Error that names its line.
// Blank lines are skipped.
namespace returns {

struct GivenBox {
    QString campo; // the record's field: "C301"
    double importe;
};

std::vector<GivenBox> givenBoxes(const ReturnModel& model, const Design& diseno,
                                 const QString& text);

} // namespace returns
