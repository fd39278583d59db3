#pragma once

#include <any>

// Small checks on dynamically typed values.
class CommonUtils {
  public:
    // True for signed and unsigned 8- to 64-bit integers and floating-point numbers; false for
    // no value and everything else, texts of digits, booleans and characters included.
    static bool IsNumber(const std::any& value);
};
