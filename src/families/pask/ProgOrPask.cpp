#include "families/pask/ProgOrPask.h"

#include "families/pask/VocabolarioPask.h"
#include "families/pask/stores/RecordPask.h"
#include "families/pask/stores/StorePask.h"
#include "families/progor/ParteProgOrCatene.h"

#include "codecs/structure/Codec.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "registry/TrasferimentoFinestra.h"

#include <algorithm>

namespace {

// The central unit's outputs a job may drive (of type 2, with program 13 among the family's program slots)
// and the names of the first four areas, the only ones a job of the block names.
ListeProgOrCatene Liste(const ImpiantoScelto& impianto)
{
    ListeProgOrCatene l;
    PaskImmagini& img = ImmaginiPask(Stato_Di(impianto));
    const std::optional<qint16> immagine = PaskDbOutputGetImage(impianto.strCodiceImp, img, 0, 0);
    const qint16 uscite = std::min<qint16>(immagine.value_or(0), 4);
    const int famiglia = impianto.intFamiglia;
    const int programmi = famiglia >= 0 && famiglia < int(aNumOutProg.size()) ? aNumOutProg[size_t(famiglia)] : 0;
    for (int i = 0; i < uscite; ++i) {
        const PaskOutputRec& u = img.aPaskOutput[size_t(i)];
        const auto fine = u.OutProgMany.begin() + std::min<int>(programmi, int(u.OutProgMany.size()));
        if (u.OutType != 2 || std::find(u.OutProgMany.begin(), fine, qint16(13)) == fine) continue;
        l.codiciUscite << QString::number(u.OutIndex);
        l.uscite << Testo_CodicePask(u.OutCode);
    }
    const std::optional<qint16> nomi = PaskDbAreaGetImage(impianto.strCodiceImp, img);
    const qint16 aree = std::min<qint16>(nomi.value_or(0), 4);
    for (int a = 0; a < aree; ++a) l.aree << img.aPaskArea[size_t(a)].Nomina;
    l.lette = immagine && nomi;
    return l;
}

ParteProgOrCatene Parte()
{
    ParteProgOrCatene p;
    p.catene = 3;
    p.jobCatena = 8;
    p.jobTutti = 24;
    p.nomiCatene = [] {
        QStringList n;
        for (int i = 0; i < 3; ++i) n << Leggi_Dizionario(1055 + i).trimmed();
        return n;
    };
    p.interruttori = true;
    p.liste = Liste;
    // The status poll is armed again on the direct line.
    p.fine = [](const ImpiantoScelto& impianto, bool scaricato) {
        if (Setup().intTipoLinea == 0) Arma_PollStato(impianto.strCodiceImp);
        if (scaricato) ConfermaPask();
    };
    return p;
}

}  // namespace

const ParteProgOrCatene* Parte_ProgOrPask()
{
    static const ParteProgOrCatene p = Parte();
    return &p;
}
