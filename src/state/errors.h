#pragma once
// Numbered errors raised by the core. Readers catch them and show the number
// and description in their messages.
#include <stdexcept>
#include <string>

namespace vantrel {

inline constexpr int kErrInvalidArgument = 5;  // bad bit text, or a bit beyond the 32nd
inline constexpr int kErrStoreFull = 9;        // a record or set beyond the store's capacity
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrDeviceIo = 57;
inline constexpr int kErrFileAccess = 75;

class VantrelError : public std::runtime_error {
 public:
  VantrelError(int number, const std::string& description) : std::runtime_error(description), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// "The following error with PATH occured: ..." of the readers' open errors.
// The misspelling stays: users' scripts and notes match this text.
inline std::string OpenErrorText(const std::string& path, const VantrelError& error) {
  return "The following error with " + path + " occured: \r\nError # " + std::to_string(error.number()) + "\r\n" +
         error.what();
}

}  // namespace vantrel
