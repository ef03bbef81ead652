#pragma once
// The generators that follow the bead rules of the abacus, one per
// generatorType code. Each fills values[1..n] of ctx.question and reports
// false for a failed question (its rules could not be met within the bounds).
#include "core/problems/generators/QuestionFill.h"

namespace kalvora {

// True for the codes below; every other code uses the balanced generator.
bool IsAbacusGeneratorType(int type);
bool GenerateAbacusQuestion(int type, GeneratorContext& ctx);

// Why a grade line's digits or count do not fit its generator (for people who
// author sets); nullptr when they fit.
const char* GeneratorFitProblem(int type, int digits, int numberCount);

// Alternating add/subtract generators: 10, 20, 30, 40, 50 (numbers of D digits)
// and 111, 112 (one-rod digits shown as 11·g and 10·g).
bool GenerateAlternating(int type, GeneratorContext& ctx);
bool GenerateRepeatedDigit(int type, GeneratorContext& ctx);

// All-added generators: 2 (carry, no five-complement), 202 and 203 (technique
// masks), 28, 43 and 56 (a complement pair, then the nine picker).
bool GenerateCarryNoFive(GeneratorContext& ctx);
bool GenerateMasked(int type, GeneratorContext& ctx);
bool GeneratePairStart(int type, GeneratorContext& ctx);

// Fixed one-digit questions: 119 (5, r, -5), 120 (triples), 121 (pairs).
bool GenerateFixed(int type, GeneratorContext& ctx);

// Balanced two-digit questions with numbers ending in 0: 105, 106, 107.
bool GenerateZeroEnding(int type, GeneratorContext& ctx);

}  // namespace kalvora
