package com.otoclinic.tests;

/** A class whose static initialisation fails. */
public class Broken {
    public static final int VALUE = fail();

    private static int fail() { throw new IllegalStateException("static setup failed"); }

    public static int value() { return VALUE; }
}
