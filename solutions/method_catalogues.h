#pragma once
// The two catalogues holding one prototype of every method. Analyses and
// type curves store a method as its position in its catalogue, so the order
// of both lists is part of the project file format.
#include "foundation/persist/object_list.h"
#include "solutions/method.h"

namespace brv {

/// Eleven pumping-test methods, in stored order: Theis, Hantush, Theis with
/// Jacob correction, Neuman, Papadopulos & Cooper, double porosity, Boulton,
/// Moench, Hantush with storage, Agarwal, Clonts & Ramey. Null before
/// BuildMethodLists.
extern TObjectListOf<TMethod> *PumptestMethods;
/// Four slug-test methods: Cooper-Bredehoeft-Papadopulos, Hvorslev,
/// Bouwer & Rice, Butler high-K.
extern TObjectListOf<TMethod> *SlugtestMethods;

/// Names of the legacy straight-line evaluations that old analyses carry
/// instead of a catalogue position (650 .. 653); empty for other numbers.
QString LegacyMethodName(int LegacyMethodID);

/// Creates both catalogues with every parameter prototype; nothing when
/// they exist.
void BuildMethodLists();
/// Re-applies the current language to the names of methods, of their
/// localised parameters and to the dimensionless-parameter descriptions.
void RelocalizeMethods();
/// Frees both catalogues.
void FreeMethodLists();

/// Start-up step of the methods: the catalogues, then the registration of
/// the method stream classes (parameter, assumption, dimensionless
/// parameter, the two type-curve classes). FinalizeMethods frees the
/// catalogues.
void InitializeMethods();
void FinalizeMethods();

} // namespace brv
