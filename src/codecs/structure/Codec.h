#pragma once
// What every structure codec shares: the results a caller must look at, and the context a codec works in.
//
// A builder (`Down...`) reads the installation database and returns the payload of a download command; a
// parser (`Up...`) takes an upload reply (the panel's message without its code byte), writes it into the
// installation database in one transaction and then stamps the block's upload column of `Impianti`. A codec
// takes its ContestoCodec from the window or sequence that runs it; where later steps read what a parser
// returned, the caller shares it. Nothing is thrown; every failure writes one
// error-log line with the codec's log name ("Scarico.DownIngressi", "Carico.UpIngressi") and comes back in
// the result.

#include <QByteArray>
#include <QString>

// A builder's result: `dati` is the whole payload when `ok`, and empty otherwise (nothing may be sent).
struct [[nodiscard]] RisultatoScarico {
    bool ok = false;
    QString errore;   // why the payload could not be built (the error log's words)
    QByteArray dati;
    QString motivo;   // the same in the operator's language where the builder can say what to do; else empty
};

// A parser's result. `ok` when the reply was stored and stamped; `strDataCarico` is then the stamp written
// ("yyyy-MM-dd hh:mm:ss"), or empty when the block has no stamp or the installation has no registry row.
// When not `ok`, nothing is stamped and the installation database is as it was before the call, unless
// `salvato` says the rows were stored and only the stamp failed.
struct [[nodiscard]] RisultatoCarico {
    bool ok = false;
    bool salvato = false;
    QString errore;
    QString strDataCarico;
};

// The state a codec reads, passed explicitly: made where a transfer starts, from the selection and the shared
// state (FinestraProgrammazione::Contesto()), and handed down from there.
struct ContestoCodec {
    QString strCodiceImp;        // the installation: its database and its registry row
    QString strTipoCentrale;     // the model text
    QString strSeriale = QStringLiteral("0");  // Dorvo bus line as text ("0" the central unit, "1".."3")
    int intNodo = 0;             // Dorvo node on that line
    int intNumIngressi = 0;      // zone records of the Dorvo node
    int intNumUscite = 0;        // output records of the Dorvo node
    QString strIndirizzoScheda = QStringLiteral("0");  // Lirnu/Tuvio board address
    int intVersioneNota = 0;     // Lirnu/Tuvio firmware known (new layouts) when not 0
    int intPrimoSettore = 1;     // Dorvo sector frame: 1 or 13
    int intPrimoGruppo = 1;      // Dorvo AND-group frame: 1 or 33
};

// Bus lines of a Dorvo model, as the installation card derives them: 3 for "Dorvmaxim", else 2.
int Numero_Seriali(const QString& strTipoCentrale);

// The wireless screens call it after their downloads and remote commands; it does nothing.
void ConfermaPask();
