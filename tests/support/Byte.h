#pragma once
// Payloads written in tests: hexadecimal pairs (blanks allowed) or decimal values.

#include <QByteArray>
#include <initializer_list>

namespace codectest {

inline QByteArray H(const char* esadecimale) { return QByteArray::fromHex(QByteArray(esadecimale).replace(' ', "")); }

inline QByteArray B(std::initializer_list<int> valori)
{
    QByteArray out;
    for (int v : valori) out += static_cast<char>(static_cast<unsigned char>(v));
    return out;
}

}  // namespace codectest
