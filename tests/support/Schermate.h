#pragma once
// Pictures of windows for a look by eye, at their default size: written only when TRAVINEL_SCHERMATE names a
// folder. Under a window manager (platform xcb) the whole screen is taken as well, the window with its frame.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>

namespace testsupport {

inline QString Cartella_Schermate() { return qEnvironmentVariable("TRAVINEL_SCHERMATE"); }

inline void Schermata(QWidget* w, const QString& nome)
{
    const QString cartella = Cartella_Schermate();
    if (cartella.isEmpty() || !w) return;
    QWidget* finestra = w->window();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        finestra->raise();
        finestra->activateWindow();
        if (!QTest::qWaitForWindowExposed(finestra)) return;
        // The window grows to a panel shown late and the window manager draws the frame after it: turns of the
        // loop until the size has held for a while.
        QSize prima;
        for (int stabile = 0, giri = 0; stabile < 10 && giri < 200; ++giri) {
            QTest::qWait(20);
            stabile = finestra->frameGeometry().size() == prima ? stabile + 1 : 0;
            prima = finestra->frameGeometry().size();
        }
        QGuiApplication::primaryScreen()->grabWindow(0).save(cartella + QLatin1Char('/') + nome + QStringLiteral("-schermo.png"));
    } else {
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    }
    finestra->grab().save(cartella + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

}  // namespace testsupport
