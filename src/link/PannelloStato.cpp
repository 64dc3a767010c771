#include "link/PannelloStato.h"

#include "link/Agganci.h"


#include <QLabel>
#include <QWidget>

namespace {
QLabel* Pannello()
{
    QWidget* finestra = linea::Finestra_Attiva();
    return finestra ? finestra->findChild<QLabel*>(QStringLiteral("PMessaggi")) : nullptr;
}
}  // namespace

void Pannello_Testo(const QString& testo)
{
    if (QLabel* p = Pannello()) p->setText(testo);
}

void Pannello_Colore(const QColor& testo)
{
    if (QLabel* p = Pannello()) {
        QPalette pal = p->palette();
        pal.setColor(QPalette::WindowText, testo);
        p->setPalette(pal);
    }
}

void Pannello_Sfondo(const QColor& sfondo)
{
    if (QLabel* p = Pannello()) {
        QPalette pal = p->palette();
        pal.setColor(QPalette::Window, sfondo);
        p->setAutoFillBackground(true);
        p->setPalette(pal);
    }
}

QString Pannello_TestoAttuale()
{
    QLabel* p = Pannello();
    return p ? p->text() : QString();
}
