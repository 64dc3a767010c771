#pragma once
// The control maker of every window: a child control of `padre` with its objectName (by which the tests, the
// level rules and the screen reader's names find it) and, for a control that shows one, its text or title.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <type_traits>

template <class W>
W* Crea(QWidget* padre, const QString& nome, const QString& testo = {})
{
    auto* w = new W(padre);
    w->setObjectName(nome);
    if constexpr (std::is_base_of_v<QAbstractButton, W> || std::is_base_of_v<QLabel, W> ||
                  std::is_base_of_v<QLineEdit, W>) {
        if (!testo.isEmpty()) w->setText(testo);
    } else if constexpr (std::is_base_of_v<QGroupBox, W>) {
        if (!testo.isEmpty()) w->setTitle(testo);
    } else {
        Q_ASSERT(testo.isEmpty());
    }
    return w;
}

template <class W>
W* Crea(QWidget* padre, const char* nome, const QString& testo = {})
{
    return Crea<W>(padre, QLatin1String(nome), testo);
}
