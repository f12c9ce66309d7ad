// Falomir's numbers: the working precision, the two storage types, and the
// two text conversions. Include this header; the pieces live in
//
//   extended.h    the 80-bit working value and its bit fields
//   errors.h      Checked<T> and the failure kinds EConvertError, EOverflow,
//                 EZeroDivide and EInvalidOp
//   arithmetic.h  StoreDouble, Divide and the constants 0.001, 0.01, 1e-6, 1e-9
//   real48.h      Real48, StoreReal48, ReadReal48
//   pow10.h       ScaleByPowerOfTen
//   separator.h   the decimal separator, read once at start-up
//   parse.h       ParseNumber
//   format.h      FormatNumber
//
// Examples, with "," as the decimal separator:
//
//   ParseNumber(" 7 ")     -> 7
//   ParseNumber("7,5")     -> 7.5
//   ParseNumber(",5")      -> 0.5
//   ParseNumber(",")       -> 0
//   ParseNumber("1e")      -> 1          (an "E" without digits adds 0)
//   ParseNumber("2e-3")    -> 0.002 as extended
//   ParseNumber("1e4931")  -> 1e4931     (too big for a double: the store fails)
//   ParseNumber("7.5")     -> EConvertError
//   ParseNumber("")        -> EConvertError   (also " ", "-", "\t7")
//   ParseNumber("1e4999")  -> EConvertError   (extended overflow)
//   ParseNumber("1e5000")  -> EConvertError   (exponent reading stops at
//                                             500, a "0" is left over)
//
//   FormatNumber(7)        -> "7"
//   FormatNumber(0.0001)   -> "0,0001"
//   FormatNumber(0.00001)  -> "1E-5"
//   FormatNumber(1e14)     -> "100000000000000"
//   FormatNumber(1e15)     -> "1E15"
//   FormatNumber(2.5e20)   -> "2,5E20"
//   FormatNumber(-0.005)   -> "-0,005"
//   FormatNumber(-0.0)     -> "0"
//   FormatNumber(1/3.0L)   -> "0,333333333333333"
//   FormatNumber(9.98e-206)-> "9,98E-206"  (the exponent estimate is one too
//                                           high here and is corrected)
//   FormatNumber(-INFINITY)-> "-INF"       (never produced by a computation;
//   FormatNumber(NAN)      -> "NAN"         unnormal bit patterns give "NAN")
//
//   StoreReal48 rounds half away from zero to 40 bits, so
//   FormatNumber(ReadReal48(StoreReal48(3e8L / 7e6L).value)) -> "42,8571428571595"
//   where the exact quotient prints as "42,8571428571429".
#pragma once

#include "core/arithmetic.h"
#include "core/errors.h"
#include "core/extended.h"
#include "core/format.h"
#include "core/parse.h"
#include "core/pow10.h"
#include "core/real48.h"
#include "core/separator.h"
