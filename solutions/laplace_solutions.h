#pragma once
// Dimensionless drawdowns of the aquifer models that are known only in the
// Laplace domain, inverted by Stehfest's algorithm (solutions/stehfest.h).
// Unless noted otherwise the results are in well-function form (twice the
// conventional dimensionless drawdown). All are pure functions of their
// arguments: safe on any thread, no allocation, no exceptions; undefined
// inputs (tD <= 0, zero parameters) give whatever the formulas give.
//
// Terms is the order of the inversion: StehfestTerms, the model's, or
// StehfestCheckTerms, the second inversion that measures the model's error
// (any other number counts as StehfestTerms).
#include "solutions/stehfest.h"

#include <cstdint>

namespace brv {

double StehfestHantush(double tD, double rB, int Terms = StehfestTerms);
double StehfestHantushStorage(double tD, double beta, double rB, int Terms = StehfestTerms);
// Water-table aquifer, partially penetrating pumping well screened from depth
// DD to LD, observation point (ZD1 = ZD2) or interval ZD1..ZD2 given as
// heights above the base; all lengths relative to the aquifer thickness.
// Returns 0 when an eigenvalue cannot be found.
double StehfestNeumanPartial(double tD, double gamma, double beta, double sigma, double ZD1, double ZD2, double DD,
                             double LD, int Terms = StehfestTerms);
double StehfestBoulton(double tD, double sigma, double phi, int Terms = StehfestTerms);
// Slug test: the normalised head H/H0 (not in well-function form).
double StehfestCooperSlug(double tD, double alpha, int Terms = StehfestTerms);
double StehfestDoublePorosity(double tD, double sigma, double lambda, int Terms = StehfestTerms);
// Fracture flow with fracture skin SF; the four block geometries / flow
// states differ only in the matrix leakage term.
double StehfestMoenchSlabTransient(double tD, double RD, double sigma, double gamma, double SF,
                                   int Terms = StehfestTerms);
double StehfestMoenchSphereTransient(double tD, double RD, double sigma, double gamma, double SF,
                                     int Terms = StehfestTerms);
double StehfestMoenchSlabSteady(double tD, double RD, double sigma, double gamma, double SF, int Terms = StehfestTerms);
double StehfestMoenchSphereSteady(double tD, double RD, double sigma, double gamma, double SF,
                                  int Terms = StehfestTerms);
double StehfestPapadopulos(double tD, double CD, int Terms = StehfestTerms);
double StehfestAgarwal(double tD, double CD, double SF, int Terms = StehfestTerms);

// Water-table model after Barlow and Moench (WTAQ).
// model: 1 confined, 2 water table (anything else gives 0).
// pumpPartial: 1 partially penetrating pumping well.
// obsKind: 0 observation screened over the whole thickness, 1 screened
// interval, 2 point (piezometer).
// q1 = T t / (Sy r^2), q2 = drainage coefficient gamma, q3 = S/Sy,
// q4 = Kv/Kh, q5 = r, q6 = depth of the bottom of the observation screen,
// q7 = aquifer thickness, q8 = length of the observation screen,
// q9 = depth of the bottom of the pumping screen, q10 = its length.
// Negative and NaN results are returned as 0.
double WtaqDrawdown(std::uint8_t model, std::uint8_t pumpPartial, std::uint8_t obsKind, double q1,
                    double q2, double q3, double q4, double q5, double q6, double q7, double q8,
                    double q9, double q10);

} // namespace brv
