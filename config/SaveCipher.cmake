# The key and initialisation vector of the save file's cipher. Files written with one pair read
# only with the same pair, so these never change once a build has shipped. They deter casual
# editing of the save; they are not a secret kept from the player.
set(SQUELBO_SAVE_KEY_HEX "d358d37049109b2b031b42ef55dfb0a41c161b29e1f3e4b7aafc9af0b211567f" CACHE STRING "AES-256 key of the save file, 64 hex digits")
set(SQUELBO_SAVE_IV_HEX "35961dbc69e2acc23da1cbd80bd3719f" CACHE STRING "Initialisation vector of the save file, 32 hex digits")
