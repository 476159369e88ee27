// Under this many bits a password is weak, as the desktop window's bands say.
export const WEAK_BITS = 40;
