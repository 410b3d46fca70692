#pragma once

#include "returns/periodic/BoxGroup.h"

#include <QStringList>

#include <vector>

// A return's form as tables, stated by its model: its caption, its pages of box groups, and
// the kinds of declaration it offers. The form lays them out; the draft for the client prints
// them in the same order and words.
struct Ficha {
    struct Pagina {
        const char* titulo; // with its accelerator, "&Liquidacion (3)"
        std::vector<const BoxGroup*> grupos;
    };
    const char* titulo;
    std::vector<Pagina> paginas;
    std::vector<const char*> tipos;   // the kinds of declaration as the form lists them
    std::vector<const char*> valores; // the TIPO each stands for
    const char* periodo = "Período";  // the period box's caption
    // The taxpayer's marks under the head, as the design words them.
    struct Marca {
        const char* rotulo;
        const char* campo;
    };
    std::vector<Marca> marcas = {};

    QString pagina(size_t i) const { return QString::fromUtf8(paginas.at(i).titulo); }
    const BoxGroup& grupo(size_t pagina, size_t i = 0) const {
        return *paginas.at(pagina).grupos.at(i);
    }
    QStringList listaTipos() const { return lista(tipos); }
    QStringList listaValores() const { return lista(valores); }
    // The kind a TIPO stands for, in words; the TIPO itself for one the form does not list.
    QString tipo(const QString& valor) const {
        for (size_t i = 0; i < valores.size() && i < tipos.size(); ++i)
            if (valor == QLatin1String(valores[i]))
                return QString::fromUtf8(tipos[i]);
        return valor;
    }

private:
    static QStringList lista(const std::vector<const char*>& textos) {
        QStringList l;
        for (const char* t : textos)
            l << QString::fromUtf8(t);
        return l;
    }
};

// Every group of a table of groups, for a page.
template <size_t N> std::vector<const BoxGroup*> todos(const BoxGroup (&grupos)[N]) {
    std::vector<const BoxGroup*> v;
    for (const BoxGroup& g : grupos)
        v.push_back(&g);
    return v;
}
