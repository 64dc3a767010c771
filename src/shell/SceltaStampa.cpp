#include "shell/SceltaStampa.h"

#include "common/Attese.h"

std::optional<platform::printer::PrintTarget> Scegli_Stampante(QWidget* finestra, const QString& nome)
{
    const AttesaAnnidata attesa;
    return platform::printer::choosePrintTarget(finestra, nome);
}
