# The text every store key is derived from. Changing it makes every existing store
# unreadable (it opens empty and reports CorruptedFile).
set(WRAPLING_STORE_PASSPHRASE
  "c5alheankcsPLzeZBlIFN5gKXhtmGshXnY8vQKpvUgWLJ7mH9trZOJDhIcEuqPuQM9T2adiLXEOpre5ZPvojcvbJDXi54PvDb2kL"
  CACHE STRING "Passphrase of the encrypted stores (100 letters and digits)")
if(NOT WRAPLING_STORE_PASSPHRASE MATCHES "^[A-Za-z0-9]+$")
  message(FATAL_ERROR "WRAPLING_STORE_PASSPHRASE must be letters and digits only")
endif()

# Only the encryptor's source sees the passphrase.
function(wrapling_store_passphrase encryptor_source)
  set_source_files_properties(${encryptor_source} PROPERTIES
    COMPILE_DEFINITIONS "WRAPLING_STORE_PASSPHRASE=\"${WRAPLING_STORE_PASSPHRASE}\"")
endfunction()
