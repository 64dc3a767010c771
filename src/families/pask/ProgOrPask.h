#pragma once
// The wireless family's part of the time programming of week and job chains (families/progor/).

struct ParteProgOrCatene;

const ParteProgOrCatene* Parte_ProgOrPask();
