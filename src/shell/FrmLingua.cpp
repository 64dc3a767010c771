#include "shell/FrmLingua.h"

#include "common/Impostazioni.h"

#include "platform/system/System.h"
#include "shell/Navigazione.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

const std::array<LinguaScelta, 11> kLingue = {{
    {"Italiano", "Italian.dic"},
    {"Fran\u00e7ais", "Fransh.dic"},
    {"English", "English.dic"},
    {"Espa\u00f1ol", "Espanol.dic"},
    {"Svenska", "Sweden.dic"},
    {"Portuguese", "Portugal.dic"},
    {"Finnish", "Finland.dic"},
    {"Deutsch", "Deutsch.dic"},
    {"Cesky", "Cestina.dic"},
    {"Romaneste", "Romaneste.dic"},
    {"Polski", "Polski.dic"},
}};

namespace {
// Shipped: in the program folder or beside the executable, whence the start-up copies it.
bool Dizionario_Presente(const QString& nomeFile)
{
    if (nomeFile.isEmpty() || nomeFile.contains('/')) return false;
    for (const QString& cartella : {platform::sys::programFolder(), platform::sys::executableFolder()})
        if (QFileInfo(cartella + "/" + nomeFile).isFile()) return true;
    return false;
}

// A small flag for each language, drawn rather than shipped.
QPixmap bandiera(int indice)
{
    QPixmap p(30, 20);
    p.fill(Qt::white);
    QPainter g(&p);
    auto verticali = [&](QColor a, QColor b, QColor c) {
        g.fillRect(0, 0, 10, 20, a);
        g.fillRect(10, 0, 10, 20, b);
        g.fillRect(20, 0, 10, 20, c);
    };
    auto orizzontali = [&](QColor a, QColor b, QColor c) {
        g.fillRect(0, 0, 30, 7, a);
        g.fillRect(0, 7, 30, 6, b);
        g.fillRect(0, 13, 30, 7, c);
    };
    auto croce = [&](QColor fondo, QColor segno) {
        g.fillRect(0, 0, 30, 20, fondo);
        g.fillRect(8, 0, 4, 20, segno);
        g.fillRect(0, 8, 30, 4, segno);
    };
    const QColor rosso(0xCE, 0x11, 0x26), verde(0x00, 0x92, 0x46), blu(0x00, 0x38, 0xA8), giallo(0xFC, 0xD1, 0x16);
    switch (indice) {
    case 0: verticali(verde, Qt::white, rosso); break;
    case 1: verticali(blu, Qt::white, rosso); break;
    case 2:
        g.fillRect(0, 0, 30, 20, QColor(0x01, 0x21, 0x69));
        g.fillRect(12, 0, 6, 20, Qt::white);
        g.fillRect(0, 7, 30, 6, Qt::white);
        g.fillRect(13, 0, 4, 20, rosso);
        g.fillRect(0, 8, 30, 4, rosso);
        break;
    case 3: orizzontali(rosso, giallo, rosso); break;
    case 4: croce(QColor(0x00, 0x6A, 0xA7), giallo); break;
    case 5:
        g.fillRect(0, 0, 12, 20, verde);
        g.fillRect(12, 0, 18, 20, rosso);
        break;
    case 6: croce(Qt::white, QColor(0x00, 0x2F, 0x6C)); break;
    case 7: orizzontali(Qt::black, QColor(0xDD, 0x00, 0x00), QColor(0xFF, 0xCE, 0x00)); break;
    case 8: {
        g.fillRect(0, 10, 30, 10, rosso);
        const QPointF tri[3] = {{0, 0}, {15, 10}, {0, 20}};
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x11, 0x45, 0x7E));
        g.drawPolygon(tri, 3);
        break;
    }
    case 9: verticali(QColor(0x00, 0x2B, 0x7F), giallo, rosso); break;
    default: g.fillRect(0, 10, 30, 10, QColor(0xDC, 0x14, 0x3C)); break;
    }
    g.setPen(Qt::gray);
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, 29, 19);
    return p;
}
}  // namespace

FrmLingua::FrmLingua() : DialogoModale("FrmLingua")
{
    setWindowTitle(QStringLiteral("Language"));
    auto* colonna = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Select language:"), this);
    Label1->setObjectName("Label1");
    colonna->addWidget(Label1);
    auto* cornice = new QGroupBox(this);
    cornice->setObjectName("Frame1");
    auto* griglia = new QGridLayout(cornice);
    for (int i = 0; i < int(kLingue.size()); ++i) {
        ImageLingua[i] = new QLabel(cornice);
        ImageLingua[i]->setObjectName(QStringLiteral("ImageLingua_%1").arg(i));
        ImageLingua[i]->setPixmap(bandiera(i));
        OptL[i] = new QRadioButton(QString::fromUtf8(kLingue[i].didascalia), cornice);
        OptL[i]->setObjectName(QStringLiteral("OptL_%1").arg(i));
        OptL[i]->setChecked(false);
        griglia->addWidget(ImageLingua[i], i, 0);
        griglia->addWidget(OptL[i], i, 1);
        // On the check itself, however it comes (a click, the keys, a screen reader's toggle).
        connect(OptL[i], &QRadioButton::toggled, this, [this, i](bool scelta) {
            if (!scelta) return;
            indiceScelto = i;
            Command1->setEnabled(true);
        });
    }
    // Only the languages whose dictionary is shipped are offered; with none shipped, all are.
    bool qualcuna = false;
    for (const LinguaScelta& l : kLingue) qualcuna = qualcuna || Dizionario_Presente(QLatin1String(l.file));
    for (int i = 0; i < int(kLingue.size()) && qualcuna; ++i) {
        const bool presente = Dizionario_Presente(QLatin1String(kLingue[i].file));
        OptL[i]->setVisible(presente);
        ImageLingua[i]->setVisible(presente);
    }
    colonna->addWidget(cornice);
    auto* pulsanti = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName("Command1");
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("Exit"), this);
    Command2->setObjectName("Command2");
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);
    colonna->addLayout(pulsanti);
    colonna->setSizeConstraint(QLayout::SetFixedSize);
    Blocca_Finestra(this);

    connect(Command1, &QPushButton::clicked, this, [this] {
        if (indiceScelto < 0) return;
        strScelta = QString::fromLatin1(kLingue[indiceScelto].file);
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        strScelta.clear();
        QDialog::reject();
    });
}

void FrmLingua::reject()
{
    strScelta.clear();
    QDialog::reject();
}

QString FrmLingua::Scegli()
{
    FrmLingua f;
    f.Esegui();
    return f.result() == QDialog::Accepted ? f.strScelta : QString();
}

namespace {
// The settings ask for a language through it when none is named.
const bool installata = (Installa_SceltaLingua(&FrmLingua::Scegli), true);
}  // namespace
