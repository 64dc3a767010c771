#pragma once
// Messages a panel sends when it calls: the identification and the alarm records of the bus family.

#include <QByteArray>

namespace testsupport {

// The identification: the code's digits at the odd positions 3 to 17, filler between, then the family code.
inline QByteArray Identificazione(const QByteArray& codice, const QByteArray& famiglia, int lunghezza = 20)
{
    QByteArray m("/");
    for (char c : codice) m += QByteArray("x") + c;
    m += famiglia + "z";
    return m.left(lunghezza) + QByteArray(qMax(0, lunghezza - int(m.size())), 'y');
}

// One Dorvo alarm record: its type and its qualifier; the rest zeros.
inline QByteArray RecordDorvo(int tipo, int qualifica)
{
    QByteArray r(22, '\0');
    r[8] = char(tipo);
    r[9] = char(qualifica);
    return r;
}

}  // namespace testsupport
