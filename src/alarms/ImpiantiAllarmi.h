#pragma once
// What the alarm archive window reads besides the alarm list: the registry's installations and customers
// its choices offer, an installation's model and customer, and the stored record of one alarm. Every
// reader throws platform::PlatformError.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

// The installations of the registry that the operator may see (eight digits), by code; only those of
// customer `cliente` when it is not Null. With `unici` a code the registry holds twice comes once.
QStringList Impianti_Scelta(bool unici, const QVariant& cliente = QVariant());
// The customers by name, then key (two may share a name): their name and `ID`.
std::vector<std::pair<QString, QVariant>> Clienti_Scelta();

// Installation `codice`'s model (trimmed) and customer, from its first registry row; nothing without one.
struct RigaImpianto {
    QString modello;
    QString idCliente;
};
std::optional<RigaImpianto> Riga_Impianto(const QString& codice);

// `Info` of the alarm whose key column holds `chiave` in the archive at `percorso` (a text read as Latin-1);
// empty when there is none.
QByteArray Info_Allarme(const QString& percorso, qint64 chiave);
