#pragma once
#include <cstddef>
#include <string>

// Whole-tree operations on package files, for the package tool and tests.
// The writing of single files is CPackageFile::Write / Remove (package.h).
namespace pkf {

// Packs every file below hostDir into a new package at pkfHost. The package
// stands for the folder: its paths begin with the folder's own name, so
// DBDAT/EQUIPOS packed into DBDAT/EQUIPOS.PKF holds EQUIPOS\... . Names of
// more than 19 characters cannot be stored and fail the whole pack.
bool PackDirectory(const std::string& hostDir, const std::string& pkfHost, std::string* error,
                   size_t* fileCount = nullptr);

// Writes every file of the package below hostDir under its inner path (so
// unpacking DBDAT/EQUIPOS.PKF into DBDAT gives DBDAT/EQUIPOS back). Names
// that could leave the folder ("." or "..") are refused.
bool UnpackPackage(const std::string& pkfHost, const std::string& hostDir, std::string* error,
                   size_t* fileCount = nullptr);

}  // namespace pkf
