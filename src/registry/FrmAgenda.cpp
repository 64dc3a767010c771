#include "registry/FrmAgenda.h"

#include "common/Dizionario.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "registry/Anagrafica.h"
#include "registry/FrmInstColl.h"
#include "registry/RigheLaterali.h"
#include "registry/StatoRegistro.h"
#include "shell/Elenco.h"
#include "shell/Navigazione.h"

#include <QDate>
#include <QLineEdit>
#include <QLocale>

using platform::printer::PrintDocument;

TRAVINEL_REGISTRA_FINESTRA(FrmAgenda);

namespace {
QString TAgenda(int id) { return Leggi_Dizionario(id).trimmed(); }
const QString kSegnaposto = QStringLiteral("?????????????????????????");  // name of operator -1
constexpr int kIdSegnaposto = -1;
constexpr int kTecnicoAssente = 871;  // the visit's technician is no longer an operator

const FinestraSchedaLaterale::Profilo kProfilo{"FrmAgenda", "DipVarAgenda", 39, "MnuAgendaI", 0,
                                               "Label10", "Label11", 3, true, true};

}  // namespace

FrmAgenda::FrmAgenda() : FinestraSchedaLaterale(kProfilo)
{
    TxtData = new QLineEdit;
    TxtData->setObjectName("TxtData");
    LblNomeTec = new EtichettaCliccabile;
    LblNomeTec->setObjectName("LblNomeTec");
    LblNomeTec->setFrameShape(QFrame::StyledPanel);
    LblNomeTec->setCursor(Qt::PointingHandCursor);
    TxtAnomalia = new QLineEdit;
    TxtAnomalia->setObjectName("TxtAnomalia");
    TxtAnomalia->setMaxLength(40);
    TxtRicambi = new QLineEdit;
    TxtRicambi->setObjectName("TxtRicambi");
    TxtRicambi->setMaxLength(30);
    TxtPrezzo = new QLineEdit;
    TxtPrezzo->setObjectName("TxtPrezzo");
    TxtPrezzo->setMaxLength(11);
    TxtData->setPlaceholderText(QStringLiteral("dd-mm-yyyy"));
    Aggiungi_Campo(TxtData, 90, 45);
    Aggiungi_Campo(LblNomeTec, 150);
    Aggiungi_Campo(TxtAnomalia, 200, 47);
    Aggiungi_Campo(TxtRicambi, 170, 48);
    Aggiungi_Campo(TxtPrezzo, 90, 37);
    setTabOrder(TxtData, TxtAnomalia);
    setTabOrder(TxtAnomalia, TxtRicambi);
    setTabOrder(TxtRicambi, TxtPrezzo);
    schede::Filtra_Data(TxtData);
    connect(LblNomeTec, &EtichettaCliccabile::clic, this, &FrmAgenda::LblNomeTec_Click);
    Form_Load();
}

void FrmAgenda::Imposta_Griglia()
{
    Grid1->Modello()->Imposta_Colonne({TAgenda(45), TAgenda(46), TAgenda(47), TAgenda(48), TAgenda(37)}, {0});
    Grid1->Modello()->Allinea_Destra({4});
}

void FrmAgenda::Leggi_Righe(std::vector<RigaLetta>& righe)
{
    Leggi_Visite(Impianto().strCodiceImp, [&](const Visita& v) {
        righe.push_back({{schede::Data(v.data, "dd-MM-yyyy"), v.nomeTecnico, v.anomalia, v.ricambio, v.prezzo},
                         v.chiave,
                         v.tecnico.isNull() ? QString() : QString::number(v.tecnico.toLongLong())});
    });
}

void FrmAgenda::Mostra_Riga(const RigaLetta& riga)
{
    TxtData->setText(riga.celle.value(0));
    LblNomeTec->setText(riga.celle.value(1));
    idTecnico_ = riga.extra.toString();
    TxtAnomalia->setText(riga.celle.value(2));
    TxtRicambi->setText(riga.celle.value(3));
    TxtPrezzo->setText(riga.celle.value(4));
}

void FrmAgenda::Svuota_Campi()
{
    for (QLineEdit* e : {TxtData, TxtAnomalia, TxtRicambi, TxtPrezzo}) e->clear();
    LblNomeTec->clear();
    idTecnico_.clear();
}

void FrmAgenda::Campi_Nuovi()
{
    LblNomeTec->setText(kSegnaposto);
    idTecnico_ = QString::number(kIdSegnaposto);
    TxtData->setText(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
}

void FrmAgenda::LblNomeTec_Click()
{
    if (!Panel3D->isEnabled()) return;
    auto& r = Registro();
    r.strTecnico = LblNomeTec->text();
    r.strIdTecnico = idTecnico_;
    r.intTipoInstColl = 2;
    {
        Dialogo<FrmInstColl> scelta(this);
        scelta->Esegui(QStringLiteral("FrmAgenda"));
    }
    if (Finestra_Scaricata(this)) return;  // left while the list was up
    LblNomeTec->setText(r.strTecnico);
    idTecnico_ = r.strIdTecnico;
}

// The technician must be an operator of the registry (the placeholder for a planned visit), the date a date.
void FrmAgenda::Scrivi_Riga(std::optional<qint64> chiave)
{
    const std::optional<QDate> data = Data_Casella(TxtData->text());
    if (!data) throw platform::PlatformError(platform::db::errors::kTypeMismatch,
                                             QStringLiteral("'%1' is not a date").arg(TxtData->text()));
    bool numero = false;
    const qlonglong tecnico = idTecnico_.toLongLong(&numero);
    Visita v;
    v.anomalia = TxtAnomalia->text();
    v.ricambio = TxtRicambi->text();
    v.prezzo = TxtPrezzo->text();
    switch (Scrivi_Visita(Impianto().strCodiceImp, chiave, numero ? std::optional<qlonglong>(tecnico) : std::nullopt, v, *data)) {
    case EsitoVisita::Scritta: return;
    case EsitoVisita::SenzaTecnico: throw RigaRifiutata(23, QStringLiteral("No technician chosen"));
    case EsitoVisita::TecnicoAssente:
        throw RigaRifiutata(kTecnicoAssente, QStringLiteral("No operator '%1' for the technician").arg(idTecnico_));
    }
}

void FrmAgenda::Elimina_Riga(qint64 chiave)
{
    Elimina_Visita(Impianto().strCodiceImp, chiave);
}

QString FrmAgenda::Testo_Conferma() const { return LblNomeTec->text(); }

void FrmAgenda::Corpo_Elenco(PrintDocument& doc)
{
    Leggi_Visite(Impianto().strCodiceImp, [&](const Visita& v) {
        schede::Riga_Etichetta(doc, 45, v.quando.isValid() ? QLocale::system().toString(v.quando.date(), QLocale::ShortFormat) : QString());
        schede::Riga_Etichetta(doc, 46, v.nomeTecnico);
        schede::Riga_Etichetta(doc, 47, v.anomalia.trimmed());
        schede::Riga_Etichetta(doc, 48, v.ricambio.trimmed());
        schede::Riga_Etichetta(doc, 37, v.prezzo.trimmed());
        doc.endLine();
    });
}

void FrmAgenda::Corpo_Scheda(PrintDocument& doc)
{
    schede::Riga_Etichetta(doc, 45, TxtData->text());
    schede::Riga_Etichetta(doc, 46, LblNomeTec->text());
    schede::Riga_Etichetta(doc, 47, TxtAnomalia->text());
    schede::Riga_Etichetta(doc, 48, TxtRicambi->text());
    schede::Riga_Etichetta(doc, 37, TxtPrezzo->text());
}
