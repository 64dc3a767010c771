#include "link/AvvisoSistema.h"

#include "platform/PlatformError.h"
#include "shell/Dialoghi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
class MsgSistema : public DialogoModale {
public:
    explicit MsgSistema(const QString& testo) : DialogoModale(QStringLiteral("MsgSistema"))
    {
        setWindowTitle(QApplication::applicationName());
        auto* icona = new QLabel(this);
        const int lato = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icona->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(lato, lato));
        auto* etichetta = new QLabel(testo, this);
        etichetta->setObjectName(QStringLiteral("LblTesto"));
        etichetta->setWordWrap(true);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("CmdOK"));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        auto* riga = new QHBoxLayout;
        riga->addWidget(icona, 0, Qt::AlignTop);
        riga->addWidget(etichetta, 1);
        auto* colonna = new QVBoxLayout(this);
        colonna->addLayout(riga);
        colonna->addWidget(ok, 0, Qt::AlignHCenter);
    }

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdOK"); }
};
}  // namespace

void Mostra_AvvisoSistema(const QString& testo)
{
    MsgSistema box(testo);
    box.Esegui();
}

QString Testo_Errore(const std::exception& e)
{
    if (const auto* p = dynamic_cast<const platform::PlatformError*>(&e)) return p->description();
    return QString::fromUtf8(e.what());
}
