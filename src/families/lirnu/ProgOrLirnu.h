#pragma once
// The Lirnu family's part of the time programming of week and job chains (families/progor/): the Tuvio's.

struct ParteProgOrCatene;

const ParteProgOrCatene* Parte_ProgOrLirnu();
