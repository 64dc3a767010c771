#pragma once
// The Kest family's part of the description windows (programming/PartiDescrizioni.h).

struct PartiDescrizioni;

const PartiDescrizioni* Parti_DescrizioniKest();
