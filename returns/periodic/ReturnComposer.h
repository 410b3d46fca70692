#pragma once

#include "returns/LayoutWriter.h"

#include <QString>

struct Design;
struct ReturnModel;

// The text of a return of boxes from its statement and its values, nothing else: the values
// come by name from `valor`, and `module` is what the rules that read beyond the record reach
// (none where no page has such a rule). The record's module, its tests and the benchmarks
// compose through it.
namespace returns {

// A page filled from its table and checked against its length: a row that does not fit is
// told under " Longitud de la página N incorrecta".
QString composePage(const ReturnModel& model, const layout::Table& pagina,
                    const LayoutWriter::Fields& valor, TDMBase* module = nullptr);
// Every page of `diseno` in the file's order; a telematic return's between its tags and AUX
// block, which carry the value EJERCICIO and `periodo` ("1T", or the year's code of a return
// without one).
QString composeReturn(const ReturnModel& model, const Design& diseno, const QString& periodo,
                      const LayoutWriter::Fields& valor, TDMBase* module = nullptr);

} // namespace returns
