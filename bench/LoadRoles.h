#pragma once

#include <QString>

// What two kinds of workstation do during the load run, each in a process of its own on the
// settings of its folder, until `stopFile` appears. Both keep the taxpayer register open
// (a search left on screen) for the whole run, as a user who never closes a window.

// The campaign of 111, 115 and 303 for `periodo` listed every second, each list on a line
// ("listado 7: 603 filas"); 1 when the connection failed (the user was told why).
int listCampaign(const QString& periodo, const QString& stopFile);

// The register's `campo` edited on the taxpayers `desde` to `hasta` in turn, each edit typed
// slowly: "grabado 17 T12" for an edit stored, "avisado 17 T12: <message>" for one refused.
int editRegister(const QString& campo, const QString& marca, int desde, int hasta,
                 const QString& stopFile);
