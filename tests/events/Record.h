#pragma once
// Event records as each family's panel writes them in its memory.

#include <QByteArray>
#include <QList>

namespace record {

inline char c(int v) { return char(static_cast<unsigned char>(v)); }

struct Quando {
    int anno, mese, giorno, ore, minuti, secondi;
};

// Dorvo, 22 bytes: the year high and low, second, minute, hour, day, month, a byte not read, type, phase,
// operand bytes 11 to 20, two bytes not read.
inline QByteArray Dorvo(Quando q, int tipo, int fase, const QList<int>& operandi = {})
{
    QByteArray r(22, '\0');
    r[0] = c(q.anno >> 8);
    r[1] = c(q.anno & 255);
    r[2] = c(q.secondi);
    r[3] = c(q.minuti);
    r[4] = c(q.ore);
    r[5] = c(q.giorno);
    r[6] = c(q.mese);
    r[7] = c(0x77);
    r[8] = c(tipo);
    r[9] = c(fase);
    for (int i = 0; i < operandi.size() && i < 10; ++i) r[10 + i] = c(operandi[i]);
    r[20] = c(0x99);
    r[21] = c(0x98);
    return r;
}

// Lirne and Lirni, 7 bytes: type and sectors, first operand, hour with the second operand field, minute,
// second with day bit 4, day and month, year code.
inline QByteArray Lirne(Quando q, int tipo, int settori, int op1, int campo2 = 0)
{
    QByteArray r(7, '\0');
    r[0] = c(tipo | (settori << 4));
    r[1] = c(op1);
    r[2] = c(q.ore | (campo2 << 5));
    r[3] = c(q.minuti);
    r[4] = c(q.secondi | ((q.giorno >> 4) << 6));
    r[5] = c(((q.giorno & 15) << 4) | q.mese);
    r[6] = c(q.anno == 1999 ? 99 : q.anno - 2000);
    return r;
}

// Tuvio, 9 bytes: type, two operands, the sector byte, then the date as above.
inline QByteArray Tuvio(Quando q, int tipo, int op1, int op2, int settori)
{
    QByteArray r(9, '\0');
    r[0] = c(tipo);
    r[1] = c(op1);
    r[2] = c(op2);
    r[3] = c(settori);
    r[4] = c(q.ore);
    r[5] = c(q.minuti);
    r[6] = c(q.secondi | ((q.giorno >> 4) << 6));
    r[7] = c(((q.giorno & 15) << 4) | q.mese);
    r[8] = c(q.anno == 1999 ? 99 : q.anno - 2000);
    return r;
}

// Pask, 19 bytes: second, minute, hour, day, month, year less 2000, three bytes not read, type, phase,
// operand bytes 12 to 16, three bytes not read.
inline QByteArray Pask(Quando q, int tipo, int fase, const QList<int>& operandi = {})
{
    QByteArray r(19, '\0');
    r[0] = c(q.secondi);
    r[1] = c(q.minuti);
    r[2] = c(q.ore);
    r[3] = c(q.giorno);
    r[4] = c(q.mese);
    r[5] = c(q.anno - 2000);
    r[6] = c(0x11);
    r[9] = c(tipo);
    r[10] = c(fase);
    for (int i = 0; i < operandi.size() && i < 5; ++i) r[11 + i] = c(operandi[i]);
    r[16] = c(0x22);
    return r;
}

// Kest: the count, then per event the characters of a and b (each 48 plus a 4-bit value).
inline QByteArray Kest(const QList<QPair<int, int>>& eventi)
{
    QByteArray r;
    r += c(48 + (eventi.size() >> 4));
    r += c(48 + (eventi.size() & 15));
    for (const auto& [a, b] : eventi) {
        r += c(48 + a);
        r += c(48 + b);
    }
    return r;
}

}  // namespace record
