#pragma once
// Error numbers raised by the facade. The recovery routine above the
// platform decides, by number, whether the operation is retried, skipped or
// ends the program.
namespace zolt::err {
constexpr int NONE = 0;
constexpr int SYNTAX = 2;              // syntax error in read data
constexpr int ILLEGAL_FUNCTION = 5;    // refused screen mode, bad argument
constexpr int BAD_FILE_NUMBER = 52;    // bad file name or number (channel not open)
constexpr int FILE_NOT_FOUND = 53;
constexpr int DEVICE_IO = 57;          // device I/O error on a serial port
constexpr int DISK_FULL = 61;
constexpr int PAST_END = 62;           // input past end of file
constexpr int BAD_FILE_NAME = 64;
constexpr int DEVICE_UNAVAILABLE = 68; // serial device missing or refused
constexpr int COMM_OVERFLOW = 69;      // a serial receive buffer filled up
constexpr int PERMISSION_DENIED = 70;
constexpr int LEADS_OUTSIDE = 74;      // a link out of the station directory, or to nowhere
constexpr int NOT_A_FILE = 75;         // a FIFO, a device or a socket where a file was named
constexpr int PATH_NOT_FOUND = 76;
}  // namespace zolt::err
