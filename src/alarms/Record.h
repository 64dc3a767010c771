#pragma once
// A stored alarm record, one byte a character: position p (from 1), or nothing beyond its end.

#include <QByteArray>
#include <optional>

struct Record {
    const QByteArray& bytes;
    std::optional<int> operator()(int p) const
    {
        if (p < 1 || p > bytes.size()) return std::nullopt;
        return static_cast<unsigned char>(bytes.at(p - 1));
    }
};
