#pragma once
// Where the old bytes of a file written in place are kept until the new
// ones are safely in: beside the file as "NAME.quillory-backup" where its
// folder takes a new file, else in the user's state folder
// ($XDG_STATE_HOME/quillory/backups, ~/.local/state/quillory/backups), named
// after the file's whole path with each "/" as "%". A backup that is still
// there means that a write was cut short (the program was killed) and the
// file may hold part of the new text: the backup has the old.

#include <string>

// Backup names for Target, beside it first.
std::string BackupBeside(const std::string& target);
std::string BackupInStateFolder(const std::string& target);  // empty without a home

// The backup a write cut short left for Target, or empty.
std::string LeftBackupOf(const std::string& target);

// Makes the state folder's backup folder (mode 0700) when missing; the errno
// of the failure, or 0.
int MakeStateBackupFolder();
